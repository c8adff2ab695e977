#include "archive_extraction.h"

#include <cstdio>
#include <cstring>

#include "hostlink/hostlink.h"
#include "output_file.h"

static const uint16_t CHUNK_SIZE = 4096;
// A full DOS path with its NUL fits 80 bytes.
static const size_t FULL_PATH_SIZE = 80;
// "C:", then a folder part of at most 64 characters.
static const int DRIVE_LENGTH = 2;
static const int MAX_FOLDER_LENGTH = 64;
static const int DOS_PATH_NOT_FOUND = 3;
static const int DOS_TOO_MANY_OPEN_FILES = 4;
static const int DOS_ACCESS_DENIED = 5;
static const int DOS_FILE_EXISTS = 80;

// The member's path below the current directory as a full path; 0 when it does not fit, as a
// whole or in its folder part (between the drive and the last backslash).
static int full_member_path(const char* relative, char* path) {
    char directory[FULL_PATH_SIZE];
    if (dos_getcwd(0, directory, sizeof directory) != 0) {
        return 0;
    }
    size_t length = std::strlen(directory);
    const char* separator = length > 0 && directory[length - 1] == '\\' ? "" : "\\";
    int written = std::snprintf(path, FULL_PATH_SIZE, "%s%s%s", directory, separator, relative);
    if (written <= 0 || static_cast<size_t>(written) >= FULL_PATH_SIZE) {
        return 0;
    }
    const char* last_backslash = std::strrchr(path, '\\');
    return last_backslash && last_backslash - (path + DRIVE_LENGTH) <= MAX_FOLDER_LENGTH;
}

static void report_skipped(const char* why, const char* name) {
    char message[320];
    std::snprintf(message, sizeof message, "Member skipped, %s: %s", why, host_display_name(name));
    host_error(message);
}

// One level only: deeper folders come from the archive's own directory members.
static void make_parent_directory(const char* path) {
    char parent[FULL_PATH_SIZE];
    std::snprintf(parent, sizeof parent, "%s", path);
    char* backslash = std::strrchr(parent, '\\');
    if (!backslash || backslash == std::strchr(parent, '\\')) {
        return;
    }
    *backslash = '\0';
    dos_mkdir(parent);
}

static int write_exactly(int handle, const char* buffer, uint16_t count) {
    UINT done = 0;
    return dos_write(handle, buffer, count, &done) == 0 && done == count;
}

static int copy_member_data(TarArchive* archive, int output, int32_t size, char* buffer) {
    for (int32_t copied = 0; copied < size;) {
        uint16_t chunk =
            size - copied > CHUNK_SIZE ? CHUNK_SIZE : static_cast<uint16_t>(size - copied);
        if (!read_archive_bytes(archive, buffer, chunk)) {
            host_error("Read error");
            return 0;
        }
        if (!write_exactly(output, buffer, chunk)) {
            host_error("Insuffient disk space");
            return 0;
        }
        host_progress_step(chunk);
        copied += chunk;
    }
    return 1;
}

// Why a file that does not exist could not be created.
static const char* creation_failure(int error) {
    switch (error) {
        case DOS_PATH_NOT_FOUND:
            return "its folder does not exist";
        case DOS_ACCESS_DENIED:
            return "the drive refuses it";
        case DOS_TOO_MANY_OPEN_FILES:
            return "too many files are open";
        case DOS_FILE_EXISTS:
            return "a folder has its name";
        default:
            return "the drive cannot create it";
    }
}

static void report_not_created(int error, const char* name) {
    char message[320];
    std::snprintf(message, sizeof message, "Unable to create file, %s: %s", creation_failure(error),
                  host_display_name(name));
    host_error(message);
}

// Returns 1 to go on with the next member, 0 when the extraction stops. A file that cannot be
// created where nothing stands in its way is reported and its member stepped over.
static int extract_file(TarArchive* archive, const TarMember* member, const char* path,
                        int32_t* files) {
    char* buffer = static_cast<char*>(rt_malloc(CHUNK_SIZE));
    if (!buffer) {
        host_error(MSG_OUT_OF_MEMORY);
        return 0;
    }
    make_parent_directory(path);
    int output;
    int error;
    OutputOpening opening = open_output_file(path, member->size, archive->path, &output, &error);
    int ok = opening != OUTPUT_STOPPED;
    if (opening == OUTPUT_OPENED) {
        ++*files;
        ok = copy_member_data(archive, output, member->size, buffer);
        dos_close(output);
    } else if (opening == OUTPUT_NOT_CREATED) {
        report_not_created(error, member->name);
        skip_archive_bytes(archive, member->size);
    }
    rt_free(buffer);
    if (ok) {
        skip_archive_bytes(archive, member_padding(member->size));
    }
    return ok;
}

static void print_totals(int32_t files) {
    char directory[FULL_PATH_SIZE];
    if (dos_getcwd(0, directory, sizeof directory) != 0) {
        directory[0] = '\0';
    }
    host_printf("%c%6ld %cfile(s) unpacked in %c%s\n", 0x84, static_cast<long>(files), 0x87, 0x82,
                host_display_name(directory));
}

// Returns 1 to go on with the next member, 0 when the extraction stops.
static int extract_member(TarArchive* archive, const TarMember* member, int32_t* files) {
    char path[FULL_PATH_SIZE];
    int fits = full_member_path(member->path, path);
    if (member->is_directory) {
        if (fits && member->path[0] != '\0') {
            dos_mkdir(path);
        }
        return 1;
    }
    if (!member_data_present(archive, member)) {
        return 0;
    }
    if (member->path[0] == '\0' || !fits) {
        report_skipped(fits ? "it has no file name" : "its path is too long", member->name);
        skip_archive_bytes(archive, member->size + member_padding(member->size));
        return 1;
    }
    return extract_file(archive, member, path, files);
}

void extract_archive(TarArchive* archive) {
    int32_t files = 0;
    TarMember member;
    int found;
    while ((found = read_member(archive, &member)) > 0) {
        if (!extract_member(archive, &member, &files)) {
            found = archive->out_of_reach ? 0 : -1;
            break;
        }
    }
    if (found == 0) {
        print_totals(files);
    }
}
