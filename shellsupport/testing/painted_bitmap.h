// A bitmap compatible with the screen, painted pixel by pixel.
#pragma once

#include "win16.h"

namespace vellib::testing {

HBITMAP painted_bitmap(int width, int height, COLORREF (*colour_at)(int x, int y));

}  // namespace vellib::testing
