/*
 * Resolves a program's profile name to a host path and wraps that path in a `ProfileFile`.
 * `locate` chooses between the Windows directory and the DOS path resolver, and both
 * `file_to_read` and `file_to_change` go through it. Failed changes are a separate list, filled
 * only when a caller reports them.
 */
#include "kernel/profile/profile_service.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "kernel/core/session.h"
#include "kernel/core/windows_directory.h"
#include "kernel/dos/dos_machine.h"
#include "kernel/profile/ascii_case.h"

namespace platform {

namespace {

bool is_bare_name(std::string_view file_name) {
    return file_name.find_first_of(":\\/") == std::string_view::npos;
}

}  // namespace

ProfileService::ProfileService(Session& session)
    : windows_directory_(windows_directory_host(session.config())) {
    DosMachine& dos = session.service<DosMachine>();
    // The lambda keeps a reference to the DOS machine, so it may be called only while that machine
    // exists.
    resolve_dos_path_ = [&dos](std::string_view path) { return dos.host_path(path); };
}

void ProfileService::set_dos_path_resolver(DosPathResolver resolver) {
    resolve_dos_path_ = std::move(resolver);
}

std::optional<std::filesystem::path> ProfileService::locate(std::string_view file_name) const {
    if (file_name.empty()) {
        return std::nullopt;
    }
    // "C:WIN.INI" is not bare, since the colon alone sends it to the resolver.
    if (is_bare_name(file_name)) {
        return in_windows_directory(file_name);
    }
    if (!resolve_dos_path_) {
        return std::nullopt;
    }
    return resolve_dos_path_(file_name);
}

std::optional<ProfileFile> ProfileService::file_to_read(std::string_view file_name) const {
    std::optional<std::filesystem::path> path = locate(file_name);
    if (!path) {
        return std::nullopt;
    }
    return ProfileFile(std::move(*path));
}

std::optional<ProfileFile> ProfileService::file_to_change(std::string_view file_name) const {
    std::optional<ProfileFile> file = file_to_read(file_name);
    if (file && is_bare_name(file_name)) {
        std::error_code ignored;  // a directory that cannot be made fails the write itself
        // The path lookup has already run and copes with a missing directory, so making it
        // afterwards does not alter the path.
        std::filesystem::create_directories(windows_directory_, ignored);
    }
    return file;
}

void ProfileService::note_failed_change(std::string host_file) {
    if (std::find(failed_changes_.begin(), failed_changes_.end(), host_file) ==
        failed_changes_.end()) {
        failed_changes_.push_back(std::move(host_file));
    }
}

// Compares each directory entry without regard to ASCII case, so "win.ini" finds an existing
// "Win.Ini" and keeps that spelling. If the directory cannot be listed, the loop ends and the name
// in capitals is returned.
std::filesystem::path ProfileService::in_windows_directory(std::string_view bare_name) const {
    std::error_code error;
    std::filesystem::directory_iterator entry(windows_directory_, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (ascii_iequals(entry->path().filename().string(), bare_name)) {
            return entry->path();
        }
    }
    return windows_directory_ / ascii_uppercased(bare_name);
}

}  // namespace platform
