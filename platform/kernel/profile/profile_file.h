// One profile file on the host. Every read parses the file as it is on disk and every change
// re-reads and replaces it atomically under the file's lock (profile_lock.h), so a read sees each
// write at once, no copy can go stale and concurrent writers keep each other's changes.
//
// A file that does not exist reads as an empty profile and is created by the first change. A
// file that cannot be read (a directory, no permission) gives nothing to a read and fails every
// change, so it is never overwritten with what little could be made of it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/profile/profile_document.h"

namespace platform {

class ProfileFile {
  public:
    explicit ProfileFile(std::filesystem::path host_path);

    const std::filesystem::path& path() const { return path_; }

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::optional<std::vector<std::string>> keys(std::string_view section) const;

    // False when the section, key or value cannot be stored so that it reads back (see
    // profile_syntax.h) or when the file cannot be read or replaced. Removing what is not there
    // succeeds and leaves the file untouched (a missing file is not created).
    bool set_value(std::string_view section, std::string_view key, std::string_view value);
    bool remove_key(std::string_view section, std::string_view key);
    bool remove_section(std::string_view section);

  private:
    std::optional<ProfileDocument> load() const;
    bool edit(const std::function<bool(ProfileDocument&)>& change);

    std::filesystem::path path_;
};

}  // namespace platform
