/*
 * Reads and changes INI settings through the session's ProfileService, which supplies a
 * ProfileFile for the named file. Reads fall back to the caller's default when the file, section
 * or key is missing. Writes ask for the file in its changeable form and report a failed change to
 * the service. The calls without a file name are the private ones applied to WIN.INI.
 */
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/core/session.h"
#include "kernel/profile/profile_buffer.h"
#include "kernel/profile/profile_file.h"
#include "kernel/profile/profile_integer.h"
#include "kernel/profile/profile_service.h"
#include "win16/profile.h"

using platform::ProfileFile;
using platform::ProfileService;
using platform::Session;

namespace {

constexpr const char* win_ini = "WIN.INI";

std::optional<ProfileFile> file_to_read(LPCSTR file_name) {
    if (!file_name) {
        return std::nullopt;
    }
    return Session::current().service<ProfileService>().file_to_read(file_name);
}

// The platform copies a default without its trailing blanks.
std::string_view default_text(LPCSTR default_value) {
    std::string_view text = default_value ? default_value : "";
    // For an empty or all-blank text the search gives npos, and adding 1 wraps it to 0, so the
    // result is empty. A text of two letters and two blanks finds index 1 and keeps 2 characters.
    return text.substr(0, text.find_last_not_of(" \t") + 1);
}

}  // namespace

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer,
                            int size, LPCSTR file_name) {
    if (!buffer || size <= 0) {
        return 0;
    }
    std::span<char> out(buffer, static_cast<size_t>(size));
    // A null section skips the file altogether, which leads to the default text.
    std::optional<ProfileFile> profile = section ? file_to_read(file_name) : std::nullopt;
    // Without a key the caller gets the names of all keys in the section; a missing section yields
    // the default.
    if (profile && !key) {
        if (std::optional<std::vector<std::string>> keys = profile->keys(section)) {
            return platform::copy_name_list(*keys, out);
        }
    } else if (profile) {
        if (std::optional<std::string> value = profile->value(section, key)) {
            return platform::copy_text(*value, out);
        }
    }
    return platform::copy_text(default_text(default_value), out);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int default_value, LPCSTR file_name) {
    std::optional<ProfileFile> profile = section && key ? file_to_read(file_name) : std::nullopt;
    return platform::profile_integer(profile ? profile->value(section, key) : std::nullopt,
                                     default_value);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file_name) {
    if (!file_name) {
        return FALSE;
    }
    if (!section) {
        // The platform's "flush the profile cache" call: writes are never held back here.
        return !key && !value ? TRUE : FALSE;
    }
    ProfileService& profiles = Session::current().service<ProfileService>();
    std::optional<ProfileFile> profile = profiles.file_to_change(file_name);
    // The null arguments choose the change: no key removes the whole section, even if a value is
    // given, and a key without a value removes that key.
    bool stored = profile && (!key     ? profile->remove_section(section)
                              : !value ? profile->remove_key(section, key)
                                       : profile->set_value(section, key, value));
    if (!stored) {
        // With no profile there is no resolved path to report, so the name is noted as the caller
        // gave it.
        profiles.note_failed_change(profile ? profile->path().string() : std::string(file_name));
    }
    return stored ? TRUE : FALSE;
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, int size) {
    return GetPrivateProfileString(section, key, default_value, buffer, size, win_ini);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int default_value) {
    return GetPrivateProfileInt(section, key, default_value, win_ini);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, win_ini);
}
