// Opening a member's output file, asking the user before an existing file is replaced.
#pragma once

#include <cstdint>

enum OutputOpening {
    // No file: the user cancelled or gave no name, or an existing file cannot be replaced. The
    // extraction stops.
    OUTPUT_STOPPED = 0,
    OUTPUT_OPENED = 1,
    // The file does not exist and cannot be created (its folder is missing, the drive refuses
    // the name), or a folder has its name: nothing is asked, the line is ended, and the DOS
    // error is handed back (80 for the folder).
    OUTPUT_NOT_CREATED = 2,
};

// Prints the member's line and opens its file, asking before an existing file is replaced.
// The archive being read is never replaced.
OutputOpening open_output_file(const char* path, int32_t size, const char* archive_path,
                               int* handle, int* error);
