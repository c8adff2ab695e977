// Opening a member's output file, asking the user before an existing file is replaced.
#pragma once

#include <cstdint>

// Prints the member's line and opens its file: 1 with the handle, 0 when there is no file (the
// user cancelled or gave no name, or the file cannot be created), which stops the extraction.
// The archive being read is never replaced.
int open_output_file(const char* path, int32_t size, const char* archive_path, int* handle);
