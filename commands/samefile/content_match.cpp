// Comparing two files chunk by chunk. Everything a comparison takes (buffers, open files) is
// released before any message goes to the host.
#include "content_match.h"

#include <cstdio>
#include <cstring>

#include "hostlink/hostlink.h"

static const UINT chunk_size = 4096;
// A directory path of up to 79 characters, a backslash and a 12-character name.
static const size_t path_size = 96;

static const char MSG_UNABLE_TO_OPEN[] = "Unable to open file";
static const char MSG_UNABLE_TO_READ[] = "Unable to read file";

enum Comparison { DIFFERENT, IDENTICAL, UNREADABLE };

static void full_path(const FileRecord* record, char* path) {
    const char* directory = directory_list[record->directory];
    size_t length = std::strlen(directory);
    const char* separator = length > 0 && directory[length - 1] == '\\' ? "" : "\\";
    std::snprintf(path, path_size, "%s%s%s", directory, separator, record->name);
}

static Comparison compare_open_files(int a, int b, char* buffer_a, char* buffer_b) {
    for (;;) {
        UINT read_a = 0;
        UINT read_b = 0;
        if (dos_read(a, buffer_a, chunk_size, &read_a) != 0 ||
            dos_read(b, buffer_b, chunk_size, &read_b) != 0 || read_a != read_b) {
            return UNREADABLE;
        }
        if (std::memcmp(buffer_a, buffer_b, read_a) != 0) {
            return DIFFERENT;
        }
        if (read_a < chunk_size) {
            return IDENTICAL;
        }
    }
}

// The comparison of two paths with the given buffers; the message it needs, or null.
static const char* compare_paths(const char* path_a, const char* path_b, char* buffer_a,
                                 char* buffer_b, int* identical) {
    *identical = 0;
    int a;
    if (dos_open(path_a, DOS_O_RDONLY, &a) != 0) {
        return MSG_UNABLE_TO_OPEN;
    }
    int b;
    if (dos_open(path_b, DOS_O_RDONLY, &b) != 0) {
        dos_close(a);
        return MSG_UNABLE_TO_OPEN;
    }
    Comparison result = compare_open_files(a, b, buffer_a, buffer_b);
    dos_close(a);
    dos_close(b);
    *identical = result == IDENTICAL;
    return result == UNREADABLE ? MSG_UNABLE_TO_READ : nullptr;
}

int same_contents(const FileRecord* a, const FileRecord* b) {
    char path_a[path_size];
    char path_b[path_size];
    full_path(a, path_a);
    full_path(b, path_b);
    char* buffer_a = static_cast<char*>(rt_malloc(chunk_size));
    char* buffer_b = static_cast<char*>(rt_malloc(chunk_size));
    int identical = 0;
    const char* message = MSG_OUT_OF_MEMORY;
    if (buffer_a && buffer_b) {
        message = compare_paths(path_a, path_b, buffer_a, buffer_b, &identical);
    }
    rt_free(buffer_a);
    rt_free(buffer_b);
    if (message) {
        host_error(message);
    }
    return identical;
}
