// Which built-in font a logical font draws with.
#pragma once

#include "gdi/text/builtin_font.h"
#include "win16/gdi_text.h"

namespace platform::gdi {

const BuiltinFont& nearest_builtin_font(const LOGFONT& font);

}  // namespace platform::gdi
