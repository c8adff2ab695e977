// Converting one file in place through a temporary file beside it.
#pragma once

#include "commands/line_ends/line_ends.h"

// Converts the file at `path` (at most 79 characters) chunk by chunk through `buffer`, then
// replaces the file with the result. On failure sends one message and returns 1; the source is
// then untouched, or, when only the replacement failed, the converted text is kept in the
// temporary file that the message names.
int16_t convert_file(const char* path, const LineEndConversion* conversion, char* buffer);
