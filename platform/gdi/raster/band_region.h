// A pixel set made of horizontal bands, each a sorted list of disjoint spans: what is left of a
// rectangle once other rectangles are taken out of it. Several spans a row are what a window
// partly covered by others keeps visible.
#pragma once

#include <span>
#include <vector>

#include "gdi/core/geometry.h"
#include "gdi/raster/span_rows.h"

namespace platform::gdi {

class BandRegion {
  public:
    explicit BandRegion(const Rect& box);

    void subtract(const Rect& hole);

    // The spans of row y, left to right; none outside the region.
    std::span<const Span> row(int32_t y) const;
    bool contains(int32_t x, int32_t y) const;
    Rect bounds() const;
    // Whether the set is exactly its bounding rectangle (or empty).
    bool rectangular() const;

  private:
    struct Band {
        int32_t top = 0;
        int32_t bottom = 0;
        std::vector<Span> spans;
    };

    // Splits bands so that none crosses row y.
    void split_at(int32_t y);

    std::vector<Band> bands_;  // top to bottom, none empty, none overlapping
};

}  // namespace platform::gdi
