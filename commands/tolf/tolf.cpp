// TOLF: converts text files from CR LF to LF line ends in place.
#include <cstring>

#include "commands/line_ends/line_ends.h"

// Every CR goes, also one that ends no line. The chunk fills the buffer, which it only shrinks
// in, from the start.
static UINT remove_crs(char* buffer, const char* chunk, UINT length, char) {
    char* out = buffer;
    const char* end = chunk + length;
    while (chunk < end) {
        const char* cr = static_cast<const char*>(std::memchr(chunk, '\r', end - chunk));
        size_t run = (cr ? cr : end) - chunk;
        std::memmove(out, chunk, run);
        out += run;
        if (!cr) {
            break;
        }
        chunk = cr + 1;
    }
    return static_cast<UINT>(out - buffer);
}

static const LineEndConversion to_lf = {LINE_END_CHUNK, remove_crs, "DOS to Unix"};

int16_t command_main() {
    return convert_line_ends(&to_lf);
}
