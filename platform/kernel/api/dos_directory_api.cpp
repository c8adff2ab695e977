/*
 * Directory searches and folder calls, passed to the current DosMachine with its errors turned
 * into DOS codes. A search keeps its state in the caller's find_t: dos_findfirst stores a cursor
 * in the reserved bytes, and each dos_findnext loads it, asks for the next entry and stores the
 * new one. The caller must therefore pass the same block back with those bytes unchanged, and
 * several searches can run side by side in separate blocks.
 */
#include <cstring>

#include "kernel/dos/bounded_copy.h"
#include "kernel/dos/dos_machine.h"
#include "win16/dos.h"

using platform::dos_code;
using platform::DosError;
using platform::DosMachine;
using platform::DosResult;
using platform::FindCursor;
using platform::FindResult;

namespace {

// The search's place lives in the caller's block, as DOS keeps it: pattern fields, mask, drive,
// folder number and position.
static_assert(sizeof(FindCursor::pattern) + 1 + 1 + 4 + 4 <= sizeof(find_t::reserved));

// Must write the fields in the order and widths load_cursor reads them. memcpy is used for the
// numbers because their place in the char array need not be aligned.
void store_cursor(const FindCursor& cursor, find_t& found) {
    char* at = found.reserved;
    std::memcpy(at, cursor.pattern.data(), cursor.pattern.size());
    at += cursor.pattern.size();
    *at++ = static_cast<char>(cursor.mask);
    *at++ = cursor.drive;
    std::memcpy(at, &cursor.folder_id, sizeof cursor.folder_id);
    at += sizeof cursor.folder_id;
    std::memcpy(at, &cursor.position, sizeof cursor.position);
}

FindCursor load_cursor(const find_t& found) {
    FindCursor cursor;
    const char* at = found.reserved;
    std::memcpy(cursor.pattern.data(), at, cursor.pattern.size());
    at += cursor.pattern.size();
    cursor.mask = static_cast<uint8_t>(*at++);
    cursor.drive = *at++;
    std::memcpy(&cursor.folder_id, at, sizeof cursor.folder_id);
    at += sizeof cursor.folder_id;
    std::memcpy(&cursor.position, at, sizeof cursor.position);
    return cursor;
}

// On an error the block is left as it was, cursor included; the entry and the new cursor are
// written only for a match.
int deliver(const DosResult<FindResult>& result, find_t* found) {
    if (!result.ok()) {
        return dos_code(result.error());
    }
    store_cursor(result->cursor, *found);
    found->attrib = result->entry.attributes;
    found->wr_time = result->entry.stamp.time;
    found->wr_date = result->entry.stamp.date;
    found->size = result->entry.size;
    platform::copy_bounded(result->entry.name, found->name, sizeof found->name);
    return 0;
}

}  // namespace

int dos_findfirst(const char* pattern, unsigned attributes, find_t* found) {
    if (!pattern || !found) {
        return dos_code(DosError::InvalidFunction);
    }
    // Only the low byte of the attributes takes part in the search: 0x110 becomes 0x10.
    return deliver(
        DosMachine::current().find_first(pattern, static_cast<uint8_t>(attributes & 0xFF)), found);
}

int dos_findnext(find_t* found) {
    if (!found) {
        return dos_code(DosError::InvalidFunction);
    }
    // The cursor is loaded into a separate copy first, so deliver can overwrite the block it came
    // from.
    return deliver(DosMachine::current().find_next(load_cursor(*found)), found);
}

int dos_mkdir(const char* path) {
    return path ? dos_code(DosMachine::current().make_directory(path))
                : dos_code(DosError::PathNotFound);
}

int dos_rmdir(const char* path) {
    return path ? dos_code(DosMachine::current().remove_directory(path))
                : dos_code(DosError::PathNotFound);
}

int dos_chdir(const char* path) {
    return path ? dos_code(DosMachine::current().change_directory(path))
                : dos_code(DosError::PathNotFound);
}

int dos_getcwd(unsigned drive, char* buffer, size_t size) {
    // Numbers 0 to 26 go on to the machine; larger ones are refused here.
    if (drive > 26) {
        return dos_code(DosError::InvalidDrive);
    }
    DosResult<std::string> directory =
        DosMachine::current().current_directory(static_cast<int>(drive));
    if (!directory.ok()) {
        return dos_code(directory.error());
    }
    // A directory that does not fit the buffer is reported as InvalidFunction.
    return platform::copy_bounded(directory.value(), buffer, size)
               ? 0
               : dos_code(DosError::InvalidFunction);
}
