/*
 * Copies text byte by byte and puts one "?" in place of each control character, so the result is
 * never longer than the input.
 */
#include "standins/velora/console_text.h"

namespace velora_host {

std::string terminal_safe(std::string_view text, LineBreaks breaks) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        bool kept_break = breaks == LineBreaks::Keep && (byte == '\n' || byte == '\t');
        if ((byte < 0x20 && !kept_break) || byte == 0x7F || (byte >= 0x80 && byte < 0xA0)) {
            shown += '?';
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // The bytes C2 9B, for example, are one control character in UTF-8; skipping the
            // second byte gives one "?" for the pair.
            shown += '?';
            ++i;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

}  // namespace velora_host
