#pragma once

#include <string>
#include <string_view>

// Draws text in the gothic letters as 9 lines with trailing blanks removed, each ended by a line
// feed, for reviewing the glyphs and for failure messages. No line breaking: the lines are as
// long as the text needs.
std::string gothic_text_picture(std::string_view text);
