#pragma once

#include <string>
#include <string_view>

// Draws text in the block font as 8 lines of '#' and blanks, each ended by a line feed, 8 columns
// a character, for reviewing the glyphs and for failure messages. A character the font lacks
// leaves a blank cell.
std::string block_text_picture(std::string_view text);
