#pragma once

#include <string>
#include <string_view>
#include <vector>

// Draws text in the gothic letters as 9 lines with trailing blanks removed, for reviewing the
// glyphs and for failure messages. No line breaking: the lines are as long as the text needs.
std::vector<std::string> render_gothic_text(std::string_view text);

// The same lines joined with line feeds.
std::string gothic_text_picture(std::string_view text);
