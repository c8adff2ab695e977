// Writes pixel values into a surface within a clip: a box in surface coordinates (which already
// lies within the clip region's bounds) and, when the device context has one, a clip region (kept
// in the context's coordinates, `region_origin` being where the context's (0, 0) lies on the
// surface).
#pragma once

#include <cstdint>

#include "gdi/core/geometry.h"
#include "gdi/raster/raster_op.h"
#include "gdi/raster/span_rows.h"
#include "gdi/surface/surface.h"

namespace platform::gdi {

class Painter {
  public:
    Painter(Surface& surface, const Rect& clip_box, const SpanRows* clip_region,
            Point region_origin);

    Surface& surface() { return surface_; }
    const Rect& clip_box() const { return box_; }
    uint32_t mask() const { return mask_; }

    // The part of row y, columns left..right−1, that may be written.
    Span clip_span(int32_t y, int32_t left, int32_t right) const;
    bool visible(int32_t x, int32_t y) const;

    void plot(int32_t x, int32_t y, uint32_t value, int rop2);
    void fill_span(int32_t y, int32_t left, int32_t right, uint32_t value, int rop2);
    void fill_rows(const SpanRows& rows, uint32_t value, int rop2);

  private:
    Surface& surface_;
    Rect box_;
    const SpanRows* region_;
    Point region_origin_;
    uint32_t mask_;
};

}  // namespace platform::gdi
