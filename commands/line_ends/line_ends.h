// The line-ending converters TOCRLF and TOLF share this engine. They are one design that differs
// in three things, which each program states in its LineEndConversion: the size of the work
// buffer, the transformation of a chunk, and the words of the summary.
#pragma once

#include <cstdint>

#include "hostlink/hostlink.h"

// Files are read in chunks of this many bytes; a shorter chunk (0 included) is the last.
inline constexpr UINT LINE_END_CHUNK = 4096;

struct LineEndConversion {
    // At least LINE_END_CHUNK, and room for the longest transformed chunk.
    UINT buffer_size;
    // Transforms the chunk, which was read into the last LINE_END_CHUNK bytes of the work buffer,
    // into the buffer from its start, in one pass, and returns the transformed length. `previous`
    // is the byte before the chunk in the file, 0 for the file's first chunk.
    UINT (*transform)(char* buffer, const char* chunk, UINT length, char previous);
    // What the summary says was done: "Unix to DOS".
    const char* direction;
};

// The whole command: switches, arguments, the file list, each file's conversion and the summary.
// Returns the exit code: 0 when every file was converted or the banner was printed, else 1.
int16_t convert_line_ends(const LineEndConversion* conversion);
