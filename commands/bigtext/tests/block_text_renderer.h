#pragma once

#include <string>
#include <string_view>
#include <vector>

// Draws text in the block font as 8 lines of '#' and blanks, 8 columns a character, for reviewing
// the glyphs and for failure messages. A character the font lacks leaves a blank cell.
std::vector<std::string> render_block_text(std::string_view text);

// The same lines joined with line feeds.
std::string block_text_picture(std::string_view text);
