// Walking the drives through the DOS directory search. The host is polled once per directory
// and once per entry, so it can end a long walk.
//
// A file or directory that cannot be recorded (no memory, or no directory index left) stops the
// walk with a message, so that a listing is never presented as complete when it is not.
#include "drive_walk.h"

#include <cstring>

#include "file_list.h"
#include "hostlink/hostlink.h"

static const unsigned search_attributes =
    DOS_A_RDONLY | DOS_A_HIDDEN | DOS_A_SYSTEM | DOS_A_SUBDIR | DOS_A_ARCH;
static const size_t pattern_size = 80;
static const char all_entries[] = "*.*";

static const char MSG_INVALID_DRIVE[] = "Invalid drive";
static const char MSG_TOO_MANY_DIRECTORIES[] = "Too many directories";

// Records the directory whose search pattern is given; its index, or -1 after a message.
static int32_t record_directory(const char* pattern) {
    int32_t index = add_directory(pattern);
    if (index < 0) {
        host_error(directory_count == MAX_DIRECTORIES ? MSG_TOO_MANY_DIRECTORIES
                                                      : MSG_OUT_OF_MEMORY);
    }
    return index;
}

static int walk_directory(char* pattern, uint16_t index);

// Walks the subdirectory `name` of the directory whose pattern is given, then puts the
// pattern back. A subdirectory whose pattern does not fit the buffer lies deeper than any DOS
// path reaches, so it is left out.
static int walk_subdirectory(char* pattern, const char* name) {
    char* last_part = std::strrchr(pattern, '\\') + 1;
    size_t kept = static_cast<size_t>(last_part - pattern);
    if (kept + std::strlen(name) + 1 + sizeof all_entries > pattern_size) {
        return 1;
    }
    std::strcpy(last_part, name);
    std::strcat(last_part, "\\");
    std::strcat(last_part, all_entries);
    int32_t index = record_directory(pattern);
    int going_on = index >= 0 && walk_directory(pattern, static_cast<uint16_t>(index));
    std::strcpy(last_part, all_entries);
    return going_on;
}

static int walk_directory(char* pattern, uint16_t index) {
    host_poll();
    find_t found;
    for (int error = dos_findfirst(pattern, search_attributes, &found); error == 0;
         error = dos_findnext(&found)) {
        host_poll();
        if (found.attrib & DOS_A_SUBDIR) {
            if (found.name[0] != '.' && !walk_subdirectory(pattern, found.name)) {
                return 0;
            }
        } else if (add_file(found.name, index, found.size) != 0) {
            host_error(MSG_OUT_OF_MEMORY);
            return 0;
        }
    }
    return 1;
}

static int walk_drive(char letter) {
    char pattern[pattern_size] = "X:\\*.*";
    pattern[0] = letter;
    int32_t index = record_directory(pattern);
    return index >= 0 && walk_directory(pattern, static_cast<uint16_t>(index));
}

static int walk_fixed_disks() {
    unsigned current = 0;
    unsigned drive_count = 0;
    dos_getdrive(&current);
    dos_setdrive(current, &drive_count);
    for (unsigned drive = 0; drive < drive_count; ++drive) {
        host_poll();
        if (GetDriveType(static_cast<int>(drive)) == DRIVE_FIXED &&
            !walk_drive(static_cast<char>('A' + drive))) {
            return 1;
        }
    }
    return 0;
}

int walk_drives(const char* drive_letters) {
    if (*drive_letters == '\0') {
        return walk_fixed_disks();
    }
    for (const char* letter = drive_letters; *letter; ++letter) {
        host_poll();
        if (GetDriveType(*letter - 'A') == 0) {
            host_error(MSG_INVALID_DRIVE);
            return 1;
        }
        if (!walk_drive(*letter)) {
            return 1;
        }
    }
    return 0;
}
