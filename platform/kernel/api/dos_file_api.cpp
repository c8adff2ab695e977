/*
 * Handle-based file calls and path operations in the DOS style: the return value is a DOS code,
 * and results come back through pointers. Each call checks its arguments, forwards to the current
 * DosMachine and, where there is a value to return, passes the outcome to deliver. Bad arguments
 * are answered with a code chosen per call, so a null path is InvalidAccess when opening but
 * FileNotFound when deleting.
 */
#include <cstddef>
#include <span>

#include "kernel/dos/dos_machine.h"
#include "win16/dos.h"

using platform::CreateMode;
using platform::dos_code;
using platform::DosError;
using platform::DosMachine;
using platform::DosResult;
using platform::FileAccess;

namespace {

// Writes the value only on success, so after an error the caller's variable keeps its old content.
// The code returned comes from error() in both cases, so error() must be readable on a good result
// too.
template <typename T, typename Out>
int deliver(const DosResult<T>& result, Out* out) {
    if (!out) {
        return dos_code(DosError::InvalidFunction);
    }
    if (result.ok()) {
        *out = static_cast<Out>(result.value());
    }
    return dos_code(result.error());
}

int create(const char* path, unsigned attributes, CreateMode mode, int* handle) {
    // The handle pointer is checked before the machine is called; otherwise a file could be
    // created and opened with no way to give its handle back.
    if (!path || !handle) {
        return dos_code(DosError::InvalidFunction);
    }
    return deliver(DosMachine::current().create(path, static_cast<uint8_t>(attributes), mode),
                   handle);
}

}  // namespace

int dos_open(const char* path, unsigned mode, int* handle) {
    // Only the low two bits choose the access, and higher mode bits are ignored: 0x42 gives 2. The
    // cast below relies on FileAccess using the same numbers.
    unsigned access = mode & 0x03;
    if (!path || !handle || access > DOS_O_RDWR) {
        return dos_code(DosError::InvalidAccess);
    }
    return deliver(DosMachine::current().open(path, static_cast<FileAccess>(access)), handle);
}

int dos_creat(const char* path, unsigned attributes, int* handle) {
    return create(path, attributes, CreateMode::Truncate, handle);
}

int dos_creatnew(const char* path, unsigned attributes, int* handle) {
    return create(path, attributes, CreateMode::New, handle);
}

int dos_read(int handle, void* buffer, UINT count, UINT* done) {
    // A null buffer is accepted with a count of 0, which makes an empty span. As count is a 16-bit
    // UINT, one call moves at most 65535 bytes.
    if (!buffer && count > 0) {
        return dos_code(DosError::InvalidFunction);
    }
    std::span<std::byte> target(static_cast<std::byte*>(buffer), count);
    return deliver(DosMachine::current().read(handle, target), done);
}

int dos_write(int handle, const void* buffer, UINT count, UINT* done) {
    if (!buffer && count > 0) {
        return dos_code(DosError::InvalidFunction);
    }
    std::span<const std::byte> data(static_cast<const std::byte*>(buffer), count);
    return deliver(DosMachine::current().write(handle, data), done);
}

int dos_seek(int handle, int32_t offset, int origin, DWORD* position) {
    // Rejected before the cast, so SeekOrigin receives only values within the DOS range.
    if (origin < DOS_SEEK_SET || origin > DOS_SEEK_END) {
        return dos_code(DosError::InvalidFunction);
    }
    return deliver(
        DosMachine::current().seek(handle, offset, static_cast<platform::SeekOrigin>(origin)),
        position);
}

int dos_close(int handle) {
    return dos_code(DosMachine::current().close(handle));
}

int dos_filelength(int handle, DWORD* length) {
    return deliver(DosMachine::current().file_length(handle), length);
}

int dos_unlink(const char* path) {
    return path ? dos_code(DosMachine::current().remove(path)) : dos_code(DosError::FileNotFound);
}

int dos_rename(const char* from, const char* to) {
    if (!from || !to) {
        return dos_code(DosError::FileNotFound);
    }
    return dos_code(DosMachine::current().rename(from, to));
}

int dos_getfileattr(const char* path, unsigned* attributes) {
    if (!path) {
        return dos_code(DosError::FileNotFound);
    }
    return deliver(DosMachine::current().attributes(path), attributes);
}

int dos_setfileattr(const char* path, unsigned attributes) {
    if (!path) {
        return dos_code(DosError::FileNotFound);
    }
    // Wider values are refused rather than cut: 0x120 fails here, while create would keep just
    // 0x20.
    if (attributes > 0xFF) {
        return dos_code(DosError::AccessDenied);
    }
    return dos_code(DosMachine::current().set_attributes(path, static_cast<uint8_t>(attributes)));
}

int dos_getftime(int handle, WORD* date, WORD* time) {
    // Both pointers are required, even by a caller that wants one half of the stamp.
    if (!date || !time) {
        return dos_code(DosError::InvalidFunction);
    }
    DosResult<platform::DosStamp> stamp = DosMachine::current().file_stamp(handle);
    if (stamp.ok()) {
        *date = stamp->date;
        *time = stamp->time;
    }
    return dos_code(stamp.error());
}

int dos_setftime(int handle, WORD date, WORD time) {
    return dos_code(DosMachine::current().set_file_stamp(handle, {date, time}));
}
