// UNBUNDLE: lists (switch d) or extracts the members of a tar archive.
#include <cstdio>
#include <cstring>

#include "archive_extraction.h"
#include "archive_listing.h"
#include "ascii_case.h"
#include "hostlink/hostlink.h"

static const int16_t VERSION_MAJOR = 1;
static const int16_t VERSION_MINOR = 1;
static const size_t ARCHIVE_PATH_SIZE = 84;  // a host path of 79 characters and ".TAR"

static int16_t list_only = 0;

// -1 for an unknown switch, 1 when the banner was printed, 0 to go on.
static int read_switches() {
    for (const char* s = host_switches(); *s; ++s) {
        if (*s == 'v') {
            print_version(VERSION_MAJOR, VERSION_MINOR);
            return 1;
        }
        if (*s != 'd') {
            host_error(MSG_INVALID_SWITCH);
            return -1;
        }
        list_only = 1;
    }
    return 0;
}

static int equals_ignoring_case(const char* a, const char* b) {
    while (*a && upper_ascii(*a) == upper_ascii(*b)) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// A name without an extension, or with an empty one, means NAME.TAR; any extension but TAR is
// refused. Only the file name is looked at: a "." in a folder name is no extension.
static int tar_archive_name(char* path) {
    char* backslash = std::strrchr(path, '\\');
    char* dot = std::strrchr(backslash ? backslash : path, '.');
    if (!dot) {
        std::strcat(path, ".TAR");
        return 1;
    }
    if (dot[1] == '\0') {
        std::strcpy(dot, ".TAR");
        return 1;
    }
    return equals_ignoring_case(dot, ".TAR");
}

static void walk_archive(int handle, const char* path) {
    DWORD length = 0;
    dos_filelength(handle, &length);
    TarArchive archive = {};
    archive.path = path;
    archive.handle = handle;
    archive.length = length;
    host_progress_start(static_cast<int32_t>(length));
    if (list_only) {
        list_archive(&archive, path);
    } else {
        extract_archive(&archive);
    }
}

int16_t command_main() {
    int switches = read_switches();
    if (switches != 0) {
        return switches > 0 ? 0 : 1;
    }
    if (host_arg_error()) {
        host_error(MSG_INVALID_ARGUMENT);
        return 1;
    }
    const char* argument = host_argc() == 1 ? host_arg_file(1) : nullptr;
    if (!argument) {
        host_error(MSG_ARGUMENT_COUNT);
        return 1;
    }
    char path[ARCHIVE_PATH_SIZE];
    std::snprintf(path, sizeof path, "%s", argument);
    if (!tar_archive_name(path)) {
        host_error("Not a .TAR file");
        return 1;
    }
    upper_case_ascii(path);
    int handle;
    if (dos_open(path, DOS_O_RDONLY, &handle) != 0) {
        host_error("Path or file not found");
        return 1;
    }
    walk_archive(handle, path);
    dos_close(handle);
    host_progress_end();
    // Every error on the way has been reported; the exit code says so too.
    return error_count > 0 ? 1 : 0;
}
