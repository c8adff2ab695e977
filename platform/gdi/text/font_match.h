// Which of the session's fonts a logical font draws with.
#pragma once

#include "gdi/text/bitmap_font.h"
#include "win16/gdi_text.h"

namespace platform::gdi {

const BitmapFont& nearest_font(const LOGFONT& font);

}  // namespace platform::gdi
