// The file-copy routine of the toolkit and its wrappers, and the file-length routine.
//
// A failed copy into a new or truncated destination deletes it. A failed copy into an existing
// destination (create mode 0) must not cost the user what the file held: an append is cut back
// to the old length, and an overwrite puts back the bytes it replaced, which it saved in a
// backup file beside the destination before writing.
#include <cstdio>
#include <cstring>

#include "hostlink/hostlink.h"

// Also the size of the one buffer that copy_file_range allocates and lends to the helpers, so no
// chunk may be larger.
static const UINT chunk_size = 4096;

static const char MSG_INVALID_PATH[] = "Invalid path or file name";
static const char MSG_DESTINATION_EXISTS[] = "Destination file already exists";
static const char MSG_OUT_OF_RANGE[] = "Out of range";
static const char MSG_SEEK_ERROR[] = "Seek error";
static const char MSG_READ_ERROR[] = "Read error";
static const char MSG_DISK_FULL[] = "Insufficient disk space";

// Returns -1 when the file cannot be opened or measured, so 0 means an empty file.
int32_t file_length(const char* path) {
    int handle;
    if (dos_open(path, DOS_O_RDONLY, &handle) != 0) {
        return -1;
    }
    DWORD length = 0;
    int error = dos_filelength(handle, &length);
    dos_close(handle);
    return error ? -1 : static_cast<int32_t>(length);
}

// Mode 0 needs an existing file and keeps its contents, 1 creates or empties it, and any other
// value fails if the file exists.
static int open_destination(const char* path, int16_t create_mode, int* handle) {
    if (create_mode == 0) {
        return dos_open(path, DOS_O_WRONLY, handle);
    }
    if (create_mode == 1) {
        return dos_creat(path, DOS_A_NORMAL, handle);
    }
    return dos_creatnew(path, DOS_A_NORMAL, handle);
}

// A short read counts as a failure, so callers must ask only for bytes the file should have.
static int read_exactly(int handle, char* buffer, UINT count) {
    UINT done = 0;
    return dos_read(handle, buffer, count, &done) == 0 && done == count;
}

// DOS reports a full disk as a write without error that stored fewer bytes, hence the comparison
// of counts.
static int write_exactly(int handle, const char* buffer, UINT count) {
    UINT done = 0;
    return dos_write(handle, buffer, count, &done) == 0 && done == count;
}

// Copies count bytes from the current position of one file to the current position of another.
static int copy_bytes(int from, int to, int32_t count, char* buffer) {
    for (int32_t copied = 0; copied < count;) {
        // The last chunk is the remainder: 10000 bytes go as 4096, 4096 and 1808.
        UINT chunk = count - copied > static_cast<int32_t>(chunk_size)
                         ? chunk_size
                         : static_cast<UINT>(count - copied);
        if (!read_exactly(from, buffer, chunk) || !write_exactly(to, buffer, chunk)) {
            return 0;
        }
        copied += chunk;
    }
    return 1;
}

// The saved bytes of an existing destination that an overwrite is about to replace.
struct Backup {
    char path[80];
    // -1 while there is no backup file; restore_destination and discard_backup both rely on this.
    int handle;
    int32_t saved;
};

// Takes the folder of the destination, up to and including its last backslash: C:\DATA\X.TXT with
// attempt 7 gives C:\DATA\~COPY007.TMP. Returns 0 when the path does not fit.
static int backup_path(const char* destination, int attempt, char* path, size_t size) {
    const char* backslash = std::strrchr(destination, '\\');
    int folder = backslash ? static_cast<int>(backslash - destination + 1) : 0;
    int length = std::snprintf(path, size, "%.*s~COPY%03d.TMP", folder, destination, attempt);
    return length > 0 && static_cast<size_t>(length) < size;
}

static int save_backup(const char* destination, int32_t count, char* buffer, Backup* backup) {
    backup->saved = count;
    backup->handle = -1;
    // An empty destination has nothing to save. That is a success without a backup file, and a
    // later restore only cuts the length back.
    if (count == 0) {
        return 1;
    }
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (!backup_path(destination, attempt, backup->path, sizeof backup->path)) {
            return 0;
        }
        // Creation fails on a name already in use, so an existing file is never overwritten and
        // the next number is tried.
        if (dos_creatnew(backup->path, DOS_A_NORMAL, &backup->handle) == 0) {
            break;
        }
        backup->handle = -1;
    }
    if (backup->handle < 0) {
        return 0;
    }
    int original = -1;
    // A second handle is used for reading, so the position of the caller's write handle does not
    // move.
    int ok = dos_open(destination, DOS_O_RDONLY, &original) == 0;
    if (ok) {
        ok = copy_bytes(original, backup->handle, count, buffer);
        dos_close(original);
    }
    DWORD ignored;
    // Rewound now, because a restore reads the backup from its current position. On failure the
    // incomplete backup is deleted here, since the caller leaves without calling discard_backup.
    if (!ok || dos_seek(backup->handle, 0, DOS_SEEK_SET, &ignored) != 0) {
        dos_close(backup->handle);
        dos_unlink(backup->path);
        backup->handle = -1;
        return 0;
    }
    return 1;
}

// Does nothing without a backup, so copy_file_range can call it after a success, a failure or an
// append alike.
static void discard_backup(Backup* backup) {
    if (backup->handle >= 0) {
        dos_close(backup->handle);
        dos_unlink(backup->path);
        backup->handle = -1;
    }
}

// Puts an existing destination back as it was: the replaced bytes from the backup, and the old
// length (a zero-length write cuts the file at the current position).
static void restore_destination(int destination, int32_t old_length, Backup* backup, char* buffer) {
    DWORD ignored;
    // An append has no backup, and for it only the cut below takes effect.
    if (backup->handle >= 0 && dos_seek(destination, 0, DOS_SEEK_SET, &ignored) == 0) {
        copy_bytes(backup->handle, destination, backup->saved, buffer);
    }
    UINT written;
    if (dos_seek(destination, old_length, DOS_SEEK_SET, &ignored) == 0) {
        dos_write(destination, buffer, 0, &written);
    }
}

static int32_t length_of_open(int handle) {
    DWORD length = 0;
    return dos_filelength(handle, &length) == 0 ? static_cast<int32_t>(length) : -1;
}

// Returns the number of bytes copied, or -1 after reporting an error. A length of -1 means
// everything from offset to the end of the source. An overwrite in mode 0 does not shorten the
// file: 3000 bytes copied over 10000 leave the last 7000 as they were.
int32_t copy_file_range(const char* source, const char* destination, int32_t length, int32_t offset,
                        int append, int16_t create_mode, int16_t progress_mode) {
    char* buffer = static_cast<char*>(rt_malloc(chunk_size));
    if (!buffer) {
        host_error(MSG_OUT_OF_MEMORY);
        return -1;
    }
    int from;
    // The source is opened first, so a wrong source path neither creates nor empties the
    // destination.
    if (dos_open(source, DOS_O_RDONLY, &from) != 0) {
        host_error(MSG_INVALID_PATH);
        rt_free(buffer);
        return -1;
    }
    int to;
    if (open_destination(destination, create_mode, &to) != 0) {
        host_error(create_mode == 0 || create_mode == 1 ? MSG_INVALID_PATH
                                                        : MSG_DESTINATION_EXISTS);
        rt_free(buffer);
        dos_close(from);
        return -1;
    }
    int32_t source_length = length_of_open(from);
    // Taken before anything is written, as this is the length a failed copy is cut back to.
    int32_t old_length = create_mode == 0 ? length_of_open(to) : 0;
    if (length == -1) {
        length = source_length - offset;
    }
    int fault = 0;
    Backup backup = {};
    backup.handle = -1;
    // This also catches a source whose length could not be read: with length -1 and offset 0, the
    // computed length is -1.
    if (offset < 0 || length < 0 || offset + length > source_length) {
        host_error(MSG_OUT_OF_RANGE);
        fault = 1;
    }
    DWORD position;
    if (!fault && ((offset != 0 && dos_seek(from, offset, DOS_SEEK_SET, &position) != 0) ||
                   (append && dos_seek(to, 0, DOS_SEEK_END, &position) != 0))) {
        host_error(MSG_SEEK_ERROR);
        fault = 1;
    }
    // Only bytes that will be replaced are saved: 3000 when 3000 bytes go over a file of 10000,
    // and also 3000 when 10000 go over a file of 3000, because the rest lies past the old end and
    // is cut off.
    if (!fault && create_mode == 0 && !append &&
        !save_backup(destination, length < old_length ? length : old_length, buffer, &backup)) {
        host_error(MSG_DISK_FULL);
        fault = 1;
    }
    if (fault) {
        rt_free(buffer);
        dos_close(from);
        dos_close(to);
        return -1;
    }
    int32_t copied = 0;
    while (copied < length) {
        UINT chunk = copied + static_cast<int32_t>(chunk_size) < length
                         ? chunk_size
                         : static_cast<UINT>(length - copied);
        if (!read_exactly(from, buffer, chunk)) {
            host_error(MSG_READ_ERROR);
            break;
        }
        if (!write_exactly(to, buffer, chunk)) {
            host_error(MSG_DISK_FULL);
            break;
        }
        host_poll();
        // Mode 0 reports the bytes of each chunk, mode 1 reports a single step per file after the
        // loop, and other values report nothing.
        if (progress_mode == 0) {
            host_progress_step(static_cast<int32_t>(chunk));
        }
        copied += static_cast<int32_t>(chunk);
    }
    // Must come before the backup is discarded and while the destination is still open. A failure
    // in the loop is recognised by copied falling short of length.
    if (copied != length && create_mode == 0) {
        restore_destination(to, old_length, &backup, buffer);
    }
    discard_backup(&backup);
    rt_free(buffer);
    dos_close(from);
    dos_close(to);
    if (progress_mode == 1) {
        // This step is made after a failed copy too, so a count of files stays in line.
        host_progress_step(1);
    }
    if (copied == length) {
        return length;
    }
    // Reached only after a failure, with the file already closed. In mode 0 the destination held
    // the user's data and has been restored, so it is kept.
    if (create_mode != 0) {
        dos_unlink(destination);
    }
    return -1;
}

// Takes the destination first, the reverse of copy_file_range; both are plain strings, so the
// compiler will not notice a swap.
int32_t copy_range(const char* destination, const char* source, int32_t length, int32_t offset,
                   int16_t create_mode, int16_t progress_mode) {
    return copy_file_range(source, destination, length, offset, 0, create_mode, progress_mode);
}

int32_t copy_file(const char* destination, const char* source, int16_t create_mode,
                  int16_t progress_mode) {
    return copy_file_range(source, destination, -1, 0, 0, create_mode, progress_mode);
}

// Passes create mode 0, so the destination must exist; append_range has the same condition.
int32_t append_file(const char* destination, const char* source, int16_t progress_mode) {
    return copy_file_range(source, destination, -1, 0, 1, 0, progress_mode);
}

int32_t append_range(const char* destination, const char* source, int32_t length, int32_t offset,
                     int16_t progress_mode) {
    return copy_file_range(source, destination, length, offset, 1, 0, progress_mode);
}
