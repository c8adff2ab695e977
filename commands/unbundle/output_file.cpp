#include "output_file.h"

#include <cstdio>
#include <cstring>

#include "hostlink/hostlink.h"

static const int16_t KEY_CTRL_C = 3;
static const int16_t KEY_CANCEL = -1;
static const size_t LINE_SIZE = 80;
static const int DOS_FILE_EXISTS = 80;

// Once the user answers A, later files are replaced without asking.
static int16_t overwrite_all = 0;

// The archive's own name among its members, typed as a new name, or reached with the
// overwrite-all answer would truncate the archive while it is being read.
static int is_archive(const char* path, const char* archive_path) {
    char full[2 * LINE_SIZE];
    char archive[2 * LINE_SIZE];
    return rt_fullpath(full, path, sizeof full) &&
           rt_fullpath(archive, archive_path, sizeof archive) && std::strcmp(full, archive) == 0;
}

static int replace_file(const char* path, const char* archive_path, int* handle) {
    if (is_archive(path, archive_path)) {
        host_error("Unable to replace the archive being read");
        return 0;
    }
    if (dos_creat(path, DOS_A_NORMAL, handle) != 0) {
        host_error("Unable to create file");
        return 0;
    }
    return 1;
}

// A typed name with a backslash is a whole path; a plain name takes the place of the file name
// in the member's path.
static void renamed_path(const char* member_path, const char* typed, char* path, size_t size) {
    if (std::strchr(typed, '\\')) {
        std::snprintf(path, size, "%s", typed);
        return;
    }
    const char* backslash = std::strrchr(member_path, '\\');
    int folder = backslash ? static_cast<int>(backslash - member_path + 1) : 0;
    std::snprintf(path, size, "%.*s%s", folder, member_path, typed);
}

static int open_under_new_name(const char* member_path, const char* archive_path, int* handle) {
    host_printf("\n%cEnter new file name: ", 0x88);
    char line[LINE_SIZE];
    if (!host_getline(line) || host_adjust_text(line)[0] == '\0') {
        return 0;
    }
    char path[2 * LINE_SIZE];
    renamed_path(member_path, line, path, sizeof path);
    return replace_file(path, archive_path, handle);
}

// What to do with a file that exists.
static int open_existing(const char* path, const char* archive_path, int* handle) {
    if (overwrite_all) {
        return replace_file(path, archive_path, handle);
    }
    host_printf(" %cOverwrite (Y/N/A)?", 0x87);
    int16_t key = host_getkey();
    if (key == 'Y' || key == 'y') {
        return replace_file(path, archive_path, handle);
    }
    if (key == 'A' || key == 'a') {
        overwrite_all = 1;
        return replace_file(path, archive_path, handle);
    }
    if (key == KEY_CTRL_C || key == KEY_CANCEL) {
        return 0;
    }
    return open_under_new_name(path, archive_path, handle);
}

OutputOpening open_output_file(const char* path, int32_t size, const char* archive_path,
                               int* handle, int* error) {
    host_printf("%c%s %c%9ld%c", 0x82, host_display_name(pad_name_83(path)), 0x84,
                static_cast<long>(size), 0x88);
    *error = dos_creatnew(path, DOS_A_NORMAL, handle);
    unsigned attributes = 0;
    int is_folder = *error == DOS_FILE_EXISTS && dos_getfileattr(path, &attributes) == 0 &&
                    (attributes & DOS_A_SUBDIR);
    if ((*error != 0 && *error != DOS_FILE_EXISTS) || is_folder) {
        host_putch('\n');
        return OUTPUT_NOT_CREATED;
    }
    if (*error == DOS_FILE_EXISTS && !open_existing(path, archive_path, handle)) {
        return OUTPUT_STOPPED;
    }
    host_putch('\n');
    return OUTPUT_OPENED;
}
