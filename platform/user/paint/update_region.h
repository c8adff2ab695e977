// The part of a window's client area that needs painting, kept as one bounding rectangle, and
// whether its background still needs erasing.
#pragma once

#include <vector>

#include "win16/geometry.h"

namespace platform {

class UpdateRegion {
  public:
    bool empty() const { return empty_; }
    const RECT& bounds() const { return bounds_; }
    bool needs_erase() const { return !empty_ && erase_; }

    void add(const RECT& area, bool erase);
    // Removes the area; a remainder that is not a rectangle keeps its bounding rectangle.
    void remove(const RECT& area);
    void clear() { *this = UpdateRegion(); }

  private:
    RECT bounds_;
    bool empty_ = true;
    bool erase_ = false;
};

bool is_empty(const RECT& rect);
RECT intersection(const RECT& a, const RECT& b);
bool contains(const RECT& outer, const RECT& inner);
// What of `from` lies outside `hole`: at most four rectangles, none overlapping another.
std::vector<RECT> difference(const RECT& from, const RECT& hole);
RECT offset(const RECT& rect, int dx, int dy);

}  // namespace platform
