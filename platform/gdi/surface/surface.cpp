/*
 * Allocates one zeroed 32-bit value per pixel, multiplying as size_t to avoid int32_t overflow.
 */
#include "gdi/surface/surface.h"

namespace platform::gdi {

Surface::Surface(int32_t width, int32_t height, PixelFormat format)
    : width_(width), height_(height), format_(format), pixels_(size_t(width) * size_t(height), 0) {}

}  // namespace platform::gdi
