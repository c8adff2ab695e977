// TOCRLF: converts text files from LF to CR LF line ends in place.
#include <cstring>

#include "commands/line_ends/line_ends.h"

// Every LF whose preceding byte in the file is not a CR gets a CR in front of it. A chunk can
// double (every byte an LF), so the buffer holds two chunks and the chunk is read into its upper
// half: the result, written from the start, grows by at most one byte per byte read and so never
// reaches a byte that is still to be read.
static UINT insert_crs(char* buffer, const char* chunk, UINT length, char previous) {
    char* out = buffer;
    const char* end = chunk + length;
    char before = previous;
    while (chunk < end) {
        const char* lf = static_cast<const char*>(std::memchr(chunk, '\n', end - chunk));
        size_t run = (lf ? lf : end) - chunk;
        if (run > 0) {
            std::memmove(out, chunk, run);
            out += run;
            before = out[-1];
        }
        if (!lf) {
            break;
        }
        if (before != '\r') {
            *out++ = '\r';
        }
        *out++ = '\n';
        before = '\n';
        chunk = lf + 1;
    }
    return static_cast<UINT>(out - buffer);
}

static const LineEndConversion to_crlf = {2 * LINE_END_CHUNK, insert_crs, "Unix to DOS"};

int16_t command_main() {
    return convert_line_ends(&to_crlf);
}
