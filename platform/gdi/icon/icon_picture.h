// An icon as drawn: a picture of colours and a mask, top row first. Where the mask is set the
// screen shows through, inverted where the picture is not black.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gdi/core/rgb.h"

namespace platform::gdi {

struct IconPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Rgb> colors;
    std::vector<uint8_t> mask;  // 1: keep the screen

    Rgb color_at(int32_t x, int32_t y) const { return colors[size_t(y * width + x)]; }
    bool masked_at(int32_t x, int32_t y) const { return mask[size_t(y * width + x)] != 0; }
};

// One image as an icon resource or an ICO file holds it: a DIB header giving twice the height,
// the colour table, the picture rows and the mask rows. Nothing when any part is missing.
std::optional<IconPicture> decode_icon_image(std::span<const std::byte> image);

}  // namespace platform::gdi
