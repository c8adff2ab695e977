// The fixed colour tables of the display: the default palette's 20 colours (the static colours
// of the 256-colour display) and the 16 colours of the 16-colour display.
#pragma once

#include <array>

#include "gdi/core/rgb.h"

namespace platform::gdi {

inline constexpr std::array<Rgb, 20> default_palette_colors = {{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

// Index i and 15 − i are complements, so inverting a pixel value swaps black and white.
inline constexpr std::array<Rgb, 16> sixteen_colors = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

inline constexpr std::array<Rgb, 2> mono_colors = {{{0, 0, 0}, {255, 255, 255}}};

}  // namespace platform::gdi
