/*
 * Rectangle arithmetic in which right and bottom are exclusive, and a region built on it that
 * holds a single bounding rectangle. Adding grows the bounds to enclose both areas, and removing
 * shrinks them only where the rest is still a rectangle. The region may therefore cover more than
 * needs painting, but not less.
 */
#include "user/paint/update_region.h"

#include <algorithm>

namespace platform {

bool is_empty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

RECT intersection(const RECT& a, const RECT& b) {
    RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    return is_empty(result) ? RECT{} : result;
}

bool contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::vector<RECT> difference(const RECT& from, const RECT& hole) {
    if (is_empty(from)) {
        return {};
    }
    RECT overlap = intersection(from, hole);
    if (is_empty(overlap)) {
        return {from};
    }
    // The strips above and below take the full width, and the side pieces only the overlap's
    // height, so no two share a pixel. For {0,0,10,10} with a hole {3,3,6,6} they are {0,0,10,3},
    // {0,6,10,10}, {0,3,3,6} and {6,3,10,6}.
    std::vector<RECT> pieces{
        {from.left, from.top, from.right, overlap.top},
        {from.left, overlap.bottom, from.right, from.bottom},
        {from.left, overlap.top, overlap.left, overlap.bottom},
        {overlap.right, overlap.top, from.right, overlap.bottom},
    };
    std::erase_if(pieces, [](const RECT& piece) { return is_empty(piece); });
    return pieces;
}

RECT offset(const RECT& rect, int dx, int dy) {
    // The sums are narrowed to 16 bits, so shifted coordinates must stay within -32768 to 32767 to
    // keep their meaning.
    return {static_cast<int16_t>(rect.left + dx), static_cast<int16_t>(rect.top + dy),
            static_cast<int16_t>(rect.right + dx), static_cast<int16_t>(rect.bottom + dy)};
}

void UpdateRegion::add(const RECT& area, bool erase) {
    if (is_empty(area)) {
        return;
    }
    if (empty_) {
        bounds_ = area;
    } else {
        bounds_ = {std::min(bounds_.left, area.left), std::min(bounds_.top, area.top),
                   std::max(bounds_.right, area.right), std::max(bounds_.bottom, area.bottom)};
    }
    empty_ = false;
    erase_ = erase_ || erase;
}

void UpdateRegion::remove(const RECT& area) {
    if (empty_ || is_empty(intersection(bounds_, area))) {
        return;
    }
    if (contains(area, bounds_)) {
        clear();
        return;
    }
    // From bounds {0,0,100,50}, removing {0,0,100,20} moves the top to 20, while removing
    // {10,0,90,20} changes nothing.
    bool spans_width = area.left <= bounds_.left && area.right >= bounds_.right;
    bool spans_height = area.top <= bounds_.top && area.bottom >= bounds_.bottom;
    if (spans_width && area.top <= bounds_.top) {
        bounds_.top = area.bottom;
    } else if (spans_width && area.bottom >= bounds_.bottom) {
        bounds_.bottom = area.top;
    } else if (spans_height && area.left <= bounds_.left) {
        bounds_.left = area.right;
    } else if (spans_height && area.right >= bounds_.right) {
        bounds_.right = area.left;
    }
}

}  // namespace platform
