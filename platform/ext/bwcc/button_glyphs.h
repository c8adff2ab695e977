// The small pictures the library's push buttons carry left of their text, chosen by the
// button's control id: a green check for OK and Yes, a red cross for Cancel, a red barred
// circle for No. Other buttons have none.
#pragma once

#include <optional>

#include "win16/types.h"

namespace platform::bwcc {

enum class ButtonGlyph { Check, Cross, Bar };

std::optional<ButtonGlyph> glyph_for_id(int id);

// In the square of `side` pixels at (left, top); grey when the button is disabled.
void draw_button_glyph(HDC dc, ButtonGlyph glyph, int left, int top, int side, bool enabled);

}  // namespace platform::bwcc
