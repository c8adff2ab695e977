// A pixel set with at most one run per row: rectangles, ellipses, and the regions made of them.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/core/geometry.h"

namespace platform::gdi {

// Covers left..right−1 of one row; empty when right ≤ left.
struct Span {
    int32_t left = 0;
    int32_t right = 0;
    bool empty() const { return right <= left; }
    friend bool operator==(const Span&, const Span&) = default;
};

class SpanRows {
  public:
    SpanRows() = default;
    static SpanRows rectangle(const Rect& box);
    // The pixels whose centres lie inside the ellipse inscribed in the box (corners in either
    // order). A box of zero width or height counts as one pixel wide or high, so it collapses to
    // a line.
    static SpanRows ellipse(const Rect& box);

    // A rectangle whose corners are the quarters of an ellipse of corner_width × corner_height
    // (at most the box's size).
    static SpanRows rounded_rectangle(const Rect& box, int32_t corner_width, int32_t corner_height);

    Span row(int32_t y) const;
    bool contains(int32_t x, int32_t y) const;
    Rect bounds() const;
    bool empty() const { return bounds().empty(); }
    int32_t top() const { return top_; }
    int32_t bottom() const { return top_ + int32_t(rows_.size()); }
    // The pixels all of whose four neighbours are in the set as well.
    SpanRows interior() const;

  private:
    int32_t top_ = 0;
    std::vector<Span> rows_;
};

}  // namespace platform::gdi
