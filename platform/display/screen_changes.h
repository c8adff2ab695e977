// What the window shows of the screen: a copy of the screen's pixel values and of the colours
// they stood for when they were last taken, and which parts of the screen differ from the copy
// taken before. An unchanged screen costs one comparison of its rows, a drawing re-shows only the
// rectangle it touched, and a palette change re-shows everything without copying it again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gdi/core/geometry.h"
#include "gdi/core/rgb.h"
#include "gdi/palette/hardware_palette.h"
#include "gdi/surface/surface.h"

namespace platform::display {

class ScreenChanges {
  public:
    // Copies the screen's pixels that changed since the last take and returns where they are:
    // one rectangle per run of rows with changes, spanning the columns that changed in any of
    // them, top first. Everything, the first time, after the screen's size or format changed,
    // and when the palette changed.
    std::vector<gdi::Rect> take(const gdi::Surface& surface, const gdi::HardwarePalette& palette);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    std::span<const uint32_t> row(int32_t y) const {
        return {&values_[size_t(y) * size_t(width_)], size_t(width_)};
    }
    // The colour of every value of a palette screen, as the palette was at the last take; none
    // for a true-colour screen, whose values are their colours.
    const std::optional<std::array<gdi::Rgb, 256>>& colors() const { return colors_; }

  private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::optional<gdi::PixelFormat> format_;
    std::optional<uint64_t> palette_generation_;
    std::optional<std::array<gdi::Rgb, 256>> colors_;
    std::vector<uint32_t> values_;
};

}  // namespace platform::display
