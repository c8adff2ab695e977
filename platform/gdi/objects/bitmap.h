// A device-dependent bitmap: a surface that memory device contexts draw into.
#pragma once

#include <cstdio>

#include "gdi/objects/gdi_object.h"
#include "gdi/surface/surface.h"

namespace platform::gdi {

// Puts a pixel surface behind a GDI handle. The surface is a member, so it is created and freed
// with the bitmap, and references from surface() end when the bitmap is destroyed.
class Bitmap final : public GdiObject {
  public:
    Bitmap(int32_t width, int32_t height, PixelFormat format)
        : GdiObject(HandleType::Bitmap), surface_(width, height, format) {}

    Surface& surface() { return surface_; }
    const Surface& surface() const { return surface_; }
    // Gives, for instance, "bitmap 0x0104 (1 x 1, 1 bits)".
    std::string describe() const override {
        char text[48];
        std::snprintf(text, sizeof text, " (%d x %d, %d bits)", surface_.width(), surface_.height(),
                      bits_per_pixel(surface_.format()));
        return label("bitmap") + text;
    }

  private:
    Surface surface_;
};

}  // namespace platform::gdi
