/*
 * Measures a font on the screen DC and scales dialog units to pixels by its size, with one
 * rounding rule for both directions.
 */
#include "user/dialog/dialog_units.h"

#include "win16/gdi_dc.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_text.h"

namespace platform {

namespace {

int scale_rounded(int units, int base, int divisor) {
    long product = static_cast<long>(units) * base;
    long half = divisor / 2;
    // Division truncates towards zero, so the half takes the sign of the product: 10 / 4 gives 12
    // / 4 = 3, and -10 / 4 gives -3.
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

}  // namespace

DialogBaseUnits base_units_of(HFONT font) {
    HDC screen = GetDC(HWND());
    HGDIOBJ original = SelectObject(screen, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(screen, &metrics);
    SelectObject(screen, original);
    ReleaseDC(HWND(), screen);
    return {metrics.tmAveCharWidth, metrics.tmHeight};
}

int horizontal_units_to_pixels(int units, DialogBaseUnits base) {
    return scale_rounded(units, base.x, 4);
}

int vertical_units_to_pixels(int units, DialogBaseUnits base) {
    return scale_rounded(units, base.y, 8);
}

// Each edge is rounded by itself, so a width may differ from the same width converted alone: with
// base.x 6, edges 1 and 2 become 2 and 3, while 1 unit is 2 pixels.
RECT units_to_pixels(const RECT& units, DialogBaseUnits base) {
    auto x = [&](int value) {
        return static_cast<int16_t>(horizontal_units_to_pixels(value, base));
    };
    auto y = [&](int value) { return static_cast<int16_t>(vertical_units_to_pixels(value, base)); };
    return {x(units.left), y(units.top), x(units.right), y(units.bottom)};
}

}  // namespace platform
