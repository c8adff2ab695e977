// The session's profile files: where a program's profile name leads on the host.
//
// A bare file name (no drive, no "\" or "/") names a file in the Windows directory, matched
// there without regard to case; a new one is created under the name in capitals, as DOS would
// show it. Any other name is a DOS path, which the session's DOS machine turns into a host path
// (tests may put another resolver in its place); a name that leads nowhere gives reads their
// default and makes writes fail.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/profile/profile_file.h"

namespace platform {

class Session;

class ProfileService {
  public:
    using DosPathResolver =
        std::function<std::optional<std::filesystem::path>(std::string_view dos_path)>;

    explicit ProfileService(Session& session);

    void set_dos_path_resolver(DosPathResolver resolver);

    // The host file a profile name leads to, or nothing when it leads nowhere.
    std::optional<std::filesystem::path> locate(std::string_view file_name) const;

    std::optional<ProfileFile> file_to_read(std::string_view file_name) const;
    // Also makes sure the Windows directory exists when a bare name is to be created there.
    std::optional<ProfileFile> file_to_change(std::string_view file_name) const;

    // Changes that failed, by the host file (or, where the name leads nowhere, the name), each
    // once: programs rarely look at what a write returns, so whoever runs them can say what
    // was not stored.
    void note_failed_change(std::string host_file);
    const std::vector<std::string>& failed_changes() const { return failed_changes_; }

  private:
    std::filesystem::path in_windows_directory(std::string_view bare_name) const;

    std::filesystem::path windows_directory_;
    DosPathResolver resolve_dos_path_;
    std::vector<std::string> failed_changes_;
};

}  // namespace platform
