/*
 * Environment lookup and path helpers for the C run-time. Splitting and joining work on text
 * alone, while rt_fullpath and rt_getenv ask the current DosMachine.
 */
#include <string>
#include <string_view>

#include "kernel/dos/bounded_copy.h"
#include "kernel/dos/dos_machine.h"
#include "win16/dos.h"

using platform::copy_bounded;
using platform::DosMachine;

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// Views into the path given to split, valid only as long as that text lives.
struct PathParts {
    std::string_view drive, dir, name, ext;
};

// Cuts drive, then directory, then extension. The dot is sought after the directory is gone, so
// dots in folder names do not count: "C:\A.B\FILE.TXT" gives "C:", "\A.B\", "FILE" and ".TXT", and
// "C:\A.B\FILE" has no extension.
PathParts split(std::string_view path) {
    PathParts parts;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    size_t last_separator = path.find_last_of("\\/");
    if (last_separator != std::string_view::npos) {
        parts.dir = path.substr(0, last_separator + 1);
        path.remove_prefix(last_separator + 1);
    }
    size_t dot = path.rfind('.');
    if (dot != std::string_view::npos) {
        parts.ext = path.substr(dot);
        path = path.substr(0, dot);
    }
    parts.name = path;
    return parts;
}

// Strictly less, to leave room for the terminator: "C:" needs 3 bytes. A null buffer means the
// part is not wanted.
bool fits(std::string_view part, const char* buffer, size_t size) {
    return !buffer || part.size() < size;
}

void store(std::string_view part, char* buffer, size_t size) {
    if (buffer) {
        copy_bounded(part, buffer, size);
    }
}

}  // namespace

const char* rt_getenv(const char* name) {
    return name ? DosMachine::current().getenv(name) : nullptr;
}

char* rt_fullpath(char* buffer, const char* path, size_t size) {
    if (!buffer || !path) {
        return nullptr;
    }
    platform::DosResult<platform::DosPath> full = DosMachine::current().resolve(path);
    return full.ok() && copy_bounded(full->text(), buffer, size) ? buffer : nullptr;
}

int rt_splitpath(const char* path, char* drive, size_t drive_size, char* dir, size_t dir_size,
                 char* name, size_t name_size, char* ext, size_t ext_size) {
    PathParts parts = split(path ? path : "");
    bool ok = fits(parts.drive, drive, drive_size) && fits(parts.dir, dir, dir_size) &&
              fits(parts.name, name, name_size) && fits(parts.ext, ext, ext_size);
    // One part that does not fit blanks them all, so the caller never gets a mixture of good and
    // missing parts.
    if (!ok) {
        parts = PathParts{};
    }
    store(parts.drive, drive, drive_size);
    store(parts.dir, dir, dir_size);
    store(parts.name, name, name_size);
    store(parts.ext, ext, ext_size);
    return ok ? 0 : -1;
}

int rt_makepath(char* buffer, size_t size, const char* drive, const char* dir, const char* name,
                const char* ext) {
    std::string path;
    // Only the first character counts, so "C" and "C:" both give "C:".
    if (drive && *drive) {
        path += drive[0];
        path += ':';
    }
    if (dir && *dir) {
        path += dir;
        if (!is_separator(path.back())) {
            path += '\\';
        }
    }
    if (name) {
        path += name;
    }
    if (ext && *ext) {
        if (*ext != '.') {
            path += '.';
        }
        path += ext;
    }
    return copy_bounded(path, buffer, size) ? 0 : -1;
}
