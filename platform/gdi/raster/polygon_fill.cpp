#include "gdi/raster/polygon_fill.h"

#include <algorithm>
#include <vector>

namespace platform::gdi {

namespace {

struct Crossing {
    int64_t x;      // first pixel whose centre is right of the edge
    int direction;  // +1 downwards, −1 upwards
    bool operator<(const Crossing& other) const { return x < other.x; }
};

int64_t ceil_div(int64_t numerator, int64_t denominator) {
    int64_t q = numerator / denominator;
    return (numerator % denominator != 0 && (numerator > 0) == (denominator > 0)) ? q + 1 : q;
}

// Where the row's centre line y + ½ crosses the edge, if it does.
bool crossing_of(Point a, Point b, int32_t y, Crossing& out) {
    int direction = 1;
    if (a.y > b.y) {
        std::swap(a, b);
        direction = -1;
    }
    if (y < a.y || y >= b.y) {
        return false;
    }
    // Edge x at the centre line: a.x + (2(y − a.y) + 1)·dx / (2·dy); first pixel x with
    // x + ½ ≥ that.
    int64_t dx = int64_t(b.x) - a.x;
    int64_t dy = int64_t(b.y) - a.y;
    int64_t numerator = 4 * int64_t(a.x) * dy + 2 * (2 * (int64_t(y) - a.y) + 1) * dx - 2 * dy;
    out = {ceil_div(numerator, 4 * dy), direction};
    return true;
}

}  // namespace

void fill_polygon(Painter& painter, std::span<const Point> points, FillRule rule,
                  const Fill& fill) {
    if (points.size() < 3) {
        return;
    }
    const Rect& box = painter.clip_box();
    int32_t top = box.top;
    int32_t bottom = box.bottom;
    std::vector<Crossing> crossings;
    for (int32_t y = top; y < bottom; ++y) {
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            Crossing c{};
            if (crossing_of(points[i], points[(i + 1) % points.size()], y, c)) {
                crossings.push_back(c);
            }
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            bool inside = rule == FillRule::Alternate ? (i % 2 == 0) : winding != 0;
            if (inside) {
                int64_t left = std::max<int64_t>(crossings[i].x, box.left);
                int64_t right = std::min<int64_t>(crossings[i + 1].x, box.right);
                painter.fill_span(y, int32_t(left), int32_t(right), fill.value, fill.rop2);
            }
        }
    }
}

}  // namespace platform::gdi
