/*
 * Puts the Win16 file, directory, error-mode and version calls on top of the current DosMachine,
 * which does the real work. A DosResult is turned back into the Win16 form: a handle, count or
 * position on success, HFILE_ERROR or -1 on failure. OpenFile is the call with several stages: it
 * picks a name, turns it into a full path, records that path in the caller's OFSTRUCT and then
 * opens, creates or deletes. It alone passes the DOS error code on to its caller.
 */
#include <cstring>
#include <span>
#include <string>

#include "kernel/dos/bounded_copy.h"
#include "kernel/dos/dos_machine.h"
#include "kernel/dos/file_search.h"
#include "win16/file.h"

using platform::CreateMode;
using platform::dos_code;
using platform::DosError;
using platform::DosMachine;
using platform::DosResult;
using platform::FileAccess;

namespace {

constexpr WORD windows_version = 0x0A03;  // 3.10: major in the low byte

// Returns the length without the terminating zero when the text fits, else the size needed with
// it, leaving the buffer untouched. For C:\WINDOWS, 10 characters long, a size of 11 copies and
// returns 10, while a size of 10 returns 11.
UINT copy_directory(const std::string& directory, LPSTR buffer, UINT size) {
    if (directory.size() >= size || !buffer) {
        return static_cast<UINT>(directory.size() + 1);
    }
    platform::copy_bounded(directory, buffer, size);
    return static_cast<UINT>(directory.size());
}

// The full path OpenFile works on: found along the search order for a bare name that is not
// being created, else the name resolved against the current directory.
DosResult<std::string> open_file_path(DosMachine& machine, std::string_view name, UINT style) {
    // A search that finds nothing is no error yet: the name is then resolved like any other, so
    // there is still a full path to record and act on.
    if (platform::is_bare_file_name(name) && !(style & (OF_CREATE | OF_PARSE))) {
        if (std::optional<std::string> found = platform::search_for_file(machine, name)) {
            return *found;
        }
    }
    DosResult<platform::DosPath> path = machine.resolve(name);
    if (!path.ok()) {
        return path.error();
    }
    return path->text();
}

// Delete is tested before create, and create before a plain open, so a style with several of these
// bits does only the first. Success is 1 for a delete and a handle otherwise.
DosResult<int> open_file_action(DosMachine& machine, const std::string& path, UINT style) {
    if (style & OF_DELETE) {
        DosError error = machine.remove(path);
        return error == DosError::None ? DosResult<int>(1) : DosResult<int>(error);
    }
    if (style & OF_CREATE) {
        return machine.create(path, 0, CreateMode::Truncate);
    }
    // The low two bits hold the access; 3 is turned down before the cast to FileAccess.
    unsigned access = style & 0x03;
    if (access > OF_READWRITE) {
        return DosError::InvalidAccess;
    }
    DosResult<int> handle = machine.open(path, static_cast<FileAccess>(access));
    // OF_EXIST only tests that the file opens. The number returned is a sign of success and no
    // longer names an open file.
    if (handle.ok() && (style & OF_EXIST)) {
        machine.close(handle.value());
    }
    return handle;
}

}  // namespace

HFILE OpenFile(LPCSTR name, OFSTRUCT* info, UINT style) {
    // The name may be null only for a reopen, which takes its path from the structure.
    if (!info || (!name && !(style & OF_REOPEN))) {
        return HFILE_ERROR;
    }
    DosMachine& machine = DosMachine::current();
    // A reopened path comes from the caller's structure, which may hold no terminating zero.
    std::string wanted =
        (style & OF_REOPEN)
            ? std::string(info->szPathName, strnlen(info->szPathName, sizeof info->szPathName))
            : std::string(name);
    info->cBytes = sizeof(OFSTRUCT);
    info->nErrCode = 0;
    DosResult<std::string> path = open_file_path(machine, wanted, style);
    // The 0 is the final result for OF_PARSE, which stops once the structure is filled in; other
    // styles replace it.
    DosResult<int> result = path.ok() ? DosResult<int>(0) : DosResult<int>(path.error());
    if (path.ok()) {
        // Recorded before the action runs, so the caller can see which path was tried even when
        // the open fails.
        platform::copy_bounded(path.value(), info->szPathName, sizeof info->szPathName);
        // The path's first character is taken as an upper-case drive letter, so C asks about drive
        // 2.
        info->fFixedDisk =
            machine.drive_type(path.value()[0] - 'A') != platform::DriveType::Removable;
        if (!(style & OF_PARSE)) {
            result = open_file_action(machine, path.value(), style);
        }
    }
    if (!result.ok()) {
        info->nErrCode = static_cast<UINT>(dos_code(result.error()));
        return HFILE_ERROR;
    }
    return result.value();
}

// Mode bits above the low two are ignored: 0x42 opens with access 2.
HFILE _lopen(LPCSTR path, int mode) {
    int access = mode & 0x03;
    if (!path || access > READ_WRITE) {
        return HFILE_ERROR;
    }
    DosResult<int> handle = DosMachine::current().open(path, static_cast<FileAccess>(access));
    return handle.ok() ? handle.value() : HFILE_ERROR;
}

HFILE _lcreat(LPCSTR path, int attributes) {
    if (!path) {
        return HFILE_ERROR;
    }
    DosResult<int> handle = DosMachine::current().create(
        path, static_cast<uint8_t>(attributes & 0x07), CreateMode::Truncate);
    return handle.ok() ? handle.value() : HFILE_ERROR;
}

// A null buffer is accepted when count is 0. Failure is HFILE_ERROR cast to UINT, so callers must
// test for it before using the result as a byte count.
UINT _lread(HFILE file, void* buffer, UINT count) {
    if (!buffer && count > 0) {
        return static_cast<UINT>(HFILE_ERROR);
    }
    DosResult<uint32_t> done = DosMachine::current().read(
        file, std::span<std::byte>(static_cast<std::byte*>(buffer), count));
    return done.ok() ? static_cast<UINT>(done.value()) : static_cast<UINT>(HFILE_ERROR);
}

UINT _lwrite(HFILE file, const void* data, UINT count) {
    if (!data && count > 0) {
        return static_cast<UINT>(HFILE_ERROR);
    }
    DosResult<uint32_t> done = DosMachine::current().write(
        file, std::span<const std::byte>(static_cast<const std::byte*>(data), count));
    return done.ok() ? static_cast<UINT>(done.value()) : static_cast<UINT>(HFILE_ERROR);
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    if (origin < 0 || origin > 2) {
        return -1;
    }
    DosResult<uint32_t> position =
        DosMachine::current().seek(file, offset, static_cast<platform::SeekOrigin>(origin));
    return position.ok() ? static_cast<LONG>(position.value()) : -1;
}

HFILE _lclose(HFILE file) {
    return DosMachine::current().close(file) == DosError::None ? 0 : HFILE_ERROR;
}

UINT GetDriveType(int drive) {
    return static_cast<UINT>(DosMachine::current().drive_type(drive));
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    return copy_directory(DosMachine::current().windows_directory(), buffer, size);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
    return copy_directory(DosMachine::current().system_directory(), buffer, size);
}

UINT SetErrorMode(UINT mode) {
    return DosMachine::current().set_error_mode(mode);
}

LPSTR GetDOSEnvironment() {
    return DosMachine::current().environment_block();
}

// MAKELONG puts the Windows version in the low word and the DOS version in the high word.
DWORD GetVersion() {
    return static_cast<DWORD>(MAKELONG(windows_version, DosMachine::current().dos_version()));
}
