// Dialog units: a quarter of the dialog font's average character width across, an eighth of its
// cell height down. Pixels are units × base / 4 (or / 8), rounded to the nearest pixel with
// halves away from zero, so the same template always gives the same geometry.
#pragma once

#include "win16/geometry.h"
#include "win16/types.h"

namespace platform {

struct DialogBaseUnits {
    int x = 0;  // the font's average character width
    int y = 0;  // the font's cell height
};

DialogBaseUnits base_units_of(HFONT font);
int horizontal_units_to_pixels(int units, DialogBaseUnits base);
int vertical_units_to_pixels(int units, DialogBaseUnits base);
RECT units_to_pixels(const RECT& units, DialogBaseUnits base);

}  // namespace platform
