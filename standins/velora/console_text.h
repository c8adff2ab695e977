// Console text carries its colour changes inline: a byte 0x80 + n selects colour slot n.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velora_host {

inline constexpr unsigned char COLOUR_BYTE = 0x80;
inline constexpr int COLOUR_SLOTS = 16;

inline bool is_colour_byte(unsigned char byte) {
    return byte >= COLOUR_BYTE && byte < COLOUR_BYTE + COLOUR_SLOTS;
}

// Calls on_text for each run of plain text and on_colour for each slot change, in order.
template <class OnText, class OnColour>
void for_each_run(std::string_view bytes, OnText on_text, OnColour on_colour) {
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto byte = static_cast<unsigned char>(bytes[i]);
        if (is_colour_byte(byte)) {
            if (i > start) {
                on_text(bytes.substr(start, i - start));
            }
            on_colour(byte - COLOUR_BYTE);
            start = i + 1;
        }
    }
    if (start < bytes.size()) {
        on_text(bytes.substr(start));
    }
}

// Text from files, archives or the command line made safe for a terminal: every control byte
// (C0, DEL, C1, and C1 controls encoded as UTF-8) becomes "?" so that it cannot move the cursor,
// retitle the window or start an escape sequence. Line feeds and tabs stay where asked.
enum class LineBreaks { Keep, Replace };
std::string terminal_safe(std::string_view text, LineBreaks breaks = LineBreaks::Replace);

}  // namespace velora_host
