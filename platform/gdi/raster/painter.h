// Writes pixel values into a surface within a clip: a box in surface coordinates (which already
// lies within the clip region's bounds), when the device context has one, a clip region (kept
// in the context's coordinates, `region_origin` being where the context's (0, 0) lies on the
// surface), and when other windows cover the context's window, the visible region that they
// leave (in surface coordinates).
#pragma once

#include <algorithm>
#include <cstdint>

#include "gdi/core/geometry.h"
#include "gdi/raster/band_region.h"
#include "gdi/raster/raster_op.h"
#include "gdi/raster/span_rows.h"
#include "gdi/surface/surface.h"

namespace platform::gdi {

class Painter {
  public:
    Painter(Surface& surface, const Rect& clip_box, const SpanRows* clip_region,
            Point region_origin, const BandRegion* visible_region);

    Surface& surface() { return surface_; }
    const Rect& clip_box() const { return box_; }
    uint32_t mask() const { return mask_; }

    // Calls write(span) for each part of row y, columns left..right−1, that may be written, left
    // to right.
    template <typename Write>
    void each_clip_span(int32_t y, int32_t left, int32_t right, Write&& write) const {
        const Span span = clip_span(y, left, right);
        if (span.empty()) {
            return;
        }
        if (!visible_region_) {
            write(span);
            return;
        }
        for (const Span& part : visible_region_->row(y)) {
            const Span piece{std::max(span.left, part.left), std::min(span.right, part.right)};
            if (!piece.empty()) {
                write(piece);
            }
        }
    }
    bool visible(int32_t x, int32_t y) const;

    void plot(int32_t x, int32_t y, uint32_t value, int rop2);
    void fill_span(int32_t y, int32_t left, int32_t right, uint32_t value, int rop2);
    void fill_rows(const SpanRows& rows, uint32_t value, int rop2);

  private:
    // The part of the row within the box and the clip region.
    Span clip_span(int32_t y, int32_t left, int32_t right) const;
    void fill_piece(int32_t y, const Span& span, uint32_t value, int rop2);

    Surface& surface_;
    Rect box_;
    const SpanRows* region_;
    Point region_origin_;
    const BandRegion* visible_region_;
    uint32_t mask_;
};

}  // namespace platform::gdi
