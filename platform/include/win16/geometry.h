// Points and rectangles in pixels, as the window and drawing APIs exchange them.
#pragma once

#include <cstdint>

struct POINT {
    int16_t x = 0;
    int16_t y = 0;
};

struct RECT {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
};

using LPRECT = RECT*;
using LPPOINT = POINT*;
