// The text style a context's state gives: its colours, background mode and font.
#pragma once

#include "gdi/dc/device_context.h"
#include "gdi/text/text_painter.h"
#include "win16/gdi_dc.h"

namespace platform::gdi {

inline TextStyle text_style_of(DeviceContext& dc) {
    TextStyle style;
    style.ink = dc.value_of(dc.modes.text_color);
    if (dc.modes.background_mode == OPAQUE) {
        style.background = dc.value_of(dc.modes.background_color);
    }
    style.underline = dc.font().underline();
    style.strike_out = dc.font().strike_out();
    return style;
}

}  // namespace platform::gdi
