// A rectangle of device pixel values: what the screen and every bitmap hold. A value is a
// palette index in the index formats and 0xBBGGRR in true colour; every value is kept in 32 bits
// so that drawing never packs or unpacks bits.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gdi/core/geometry.h"
#include "gdi/core/pixel_format.h"

namespace platform::gdi {

class Surface {
  public:
    Surface(int32_t width, int32_t height, PixelFormat format);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    PixelFormat format() const { return format_; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    // The caller keeps (x, y) inside bounds().
    uint32_t at(int32_t x, int32_t y) const { return pixels_[index(x, y)]; }
    void set(int32_t x, int32_t y, uint32_t value) { pixels_[index(x, y)] = value; }
    std::span<uint32_t> row(int32_t y) { return {&pixels_[index(0, y)], size_t(width_)}; }
    std::span<const uint32_t> row(int32_t y) const {
        return {&pixels_[index(0, y)], size_t(width_)};
    }

  private:
    size_t index(int32_t x, int32_t y) const { return size_t(y) * size_t(width_) + size_t(x); }

    int32_t width_;
    int32_t height_;
    PixelFormat format_;
    std::vector<uint32_t> pixels_;
};

}  // namespace platform::gdi
