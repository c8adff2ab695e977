// One file's conversion: the source is copied through the transformation into a temporary file
// in its folder, flushed, and renamed over the source in one step, so that the source's name
// always holds either the old text or the converted one. The converted file keeps the source's
// owner, group and mode, and a source reached through a symbolic link keeps the link.
//
// The temporary file gets a name that nothing in the folder has yet (TEMP.TMP, else TEMP1.TMP,
// TEMP2.TMP, ...), so no file of the user's is ever truncated, the source itself included. A
// read or write failure removes the temporary file and leaves the source as it was. When the
// source cannot be replaced, the converted text stays in the temporary file and the message says
// where.
#include "commands/line_ends/line_end_file.h"

#include <cstdio>

#include "win16/dos_replace.h"

static const char MSG_FILE_NOT_FOUND[] = "Path or file name not found";
static const char MSG_CANNOT_CREATE[] = "Unable to create file";
static const char MSG_READ_ERROR[] = "Read error";
static const char MSG_DISK_FULL[] = "Insufficient disk space";
static const char MSG_TOO_LARGE[] = "File too large: a DOS file cannot pass 4 GB";

// A DOS file's length and position are 32 bits: the largest file holds 4 GB less one byte, and
// a host file that is larger shows that length too.
static const uint64_t DOS_FILE_LIMIT = 0xFFFFFFFF;

static const int16_t DOS_FILE_EXISTS = 80;
static const int temporary_names = 1000;
static const size_t path_size = 80;

// The length of the folder part of a path: up to its last backslash, or up to the colon of a
// drive (a bare name lies in the current directory: no folder part).
static size_t folder_length(const char* path) {
    size_t length = 0;
    for (size_t i = 0; path[i]; ++i) {
        if (path[i] == '\\' || path[i] == ':') {
            length = i + 1;
        }
    }
    return length;
}

static int create_temporary(const char* path, char* temporary, int* handle) {
    int folder = static_cast<int>(folder_length(path));
    for (int attempt = 0; attempt < temporary_names; ++attempt) {
        int length =
            attempt == 0
                ? std::snprintf(temporary, path_size, "%.*sTEMP.TMP", folder, path)
                : std::snprintf(temporary, path_size, "%.*sTEMP%d.TMP", folder, path, attempt);
        if (length < 0 || static_cast<size_t>(length) >= path_size) {
            return 0;
        }
        int error = dos_creatnew(temporary, DOS_A_NORMAL, handle);
        if (error != DOS_FILE_EXISTS) {
            return error == 0;
        }
    }
    return 0;
}

// Copies the source through the transformation; null when done, else the failure's message.
static const char* copy_converted(int source, int target, const LineEndConversion* conversion,
                                  char* buffer) {
    char* chunk = buffer + conversion->buffer_size - LINE_END_CHUNK;
    char previous = 0;
    uint64_t total = 0;
    UINT length;
    do {
        if (dos_read(source, chunk, LINE_END_CHUNK, &length) != 0) {
            return MSG_READ_ERROR;
        }
        char last = length > 0 ? chunk[length - 1] : previous;
        UINT converted = conversion->transform(buffer, chunk, length, previous);
        UINT written;
        if (dos_write(target, buffer, converted, &written) != 0 || written != converted) {
            return total + written >= DOS_FILE_LIMIT ? MSG_TOO_LARGE : MSG_DISK_FULL;
        }
        total += written;
        previous = last;
    } while (length == LINE_END_CHUNK);
    return nullptr;
}

// The display forms of the source and of the temporary file, for a message that names both.
struct ShownNames {
    char source[256];
    char temporary[256];
};

static void show_names(const char* path, const char* temporary, ShownNames* shown) {
    std::snprintf(shown->source, sizeof shown->source, "%s", host_display_name(path));
    std::snprintf(shown->temporary, sizeof shown->temporary, "%s", host_display_name(temporary));
}

// One replacing rename: the source's name never stands without a complete file behind it.
static int16_t replace_source(const char* path, const char* temporary) {
    if (dos_replace(temporary, path) == 0) {
        return 0;
    }
    ShownNames shown;
    show_names(path, temporary, &shown);
    char message[600];
    std::snprintf(message, sizeof message,
                  "Unable to replace %s: it is unchanged, and the converted file is %s",
                  shown.source, shown.temporary);
    host_error(message);
    return 1;
}

int16_t convert_file(const char* path, const LineEndConversion* conversion, char* buffer) {
    int source;
    if (dos_open(path, DOS_O_RDONLY, &source) != 0) {
        host_error(MSG_FILE_NOT_FOUND);
        return 1;
    }
    DWORD length = 0;
    if (dos_filelength(source, &length) != 0 || length >= DOS_FILE_LIMIT) {
        dos_close(source);
        host_error(length >= DOS_FILE_LIMIT ? MSG_TOO_LARGE : MSG_FILE_NOT_FOUND);
        return 1;
    }
    char temporary[path_size];
    int target;
    if (!create_temporary(path, temporary, &target)) {
        dos_close(source);
        host_error(MSG_CANNOT_CREATE);
        return 1;
    }
    const char* failure = copy_converted(source, target, conversion, buffer);
    dos_close(source);
    dos_close(target);
    if (failure) {
        dos_unlink(temporary);
        host_error(failure);
        return 1;
    }
    return replace_source(path, temporary);
}
