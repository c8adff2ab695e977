// How DrawText splits text into lines: mnemonic prefixes, line ends, and breaks between words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/text/bitmap_font.h"

namespace platform::gdi {

struct TextLine {
    std::string text;
    int width = 0;
    std::optional<size_t> underlined_char;  // the character that followed a single '&'
};

struct LayoutRules {
    bool single_line = false;
    bool word_break = false;
    bool prefixes = true;  // "&x" underlines x, "&&" is "&"
    int max_width = 0;     // for word breaks
};

std::vector<TextLine> lay_out_text(std::string_view text, const BitmapFont& font,
                                   const LayoutRules& rules);

}  // namespace platform::gdi
