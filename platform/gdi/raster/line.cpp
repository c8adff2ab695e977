#include "gdi/raster/line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

namespace platform::gdi {

namespace {

// The pixels of a line, visited for the steps whose major coordinate lies in [low, high).
class LineWalk {
  public:
    LineWalk(Point from, Point to)
        : x_major_(std::abs(int64_t(to.x) - from.x) >= std::abs(int64_t(to.y) - from.y)),
          start_major_(x_major_ ? from.x : from.y),
          start_minor_(x_major_ ? from.y : from.x) {
        int64_t d_major = x_major_ ? int64_t(to.x) - from.x : int64_t(to.y) - from.y;
        int64_t d_minor = x_major_ ? int64_t(to.y) - from.y : int64_t(to.x) - from.x;
        major_ = std::abs(d_major);
        minor_ = std::abs(d_minor);
        major_step_ = d_major < 0 ? -1 : 1;
        minor_step_ = d_minor < 0 ? -1 : 1;
    }

    template <typename Visit>
    void each(int64_t low, int64_t high, Visit&& visit) const {
        if (major_ == 0) {
            return;
        }
        // Steps i in [0, major) with low ≤ start + i·step < high.
        int64_t first = major_step_ > 0 ? low - start_major_ : start_major_ - (high - 1);
        int64_t last = major_step_ > 0 ? high - 1 - start_major_ : start_major_ - low;
        first = std::max<int64_t>(first, 0);
        last = std::min<int64_t>(last, major_ - 1);
        if (first > last) {
            return;
        }
        const int64_t denominator = 2 * major_;
        int64_t numerator = 2 * first * minor_ + major_;
        int64_t offset = numerator / denominator;
        int64_t remainder = numerator % denominator;
        for (int64_t i = first; i <= last; ++i) {
            int64_t major = start_major_ + i * major_step_;
            int64_t minor = start_minor_ + offset * minor_step_;
            if (x_major_) {
                visit(major, minor);
            } else {
                visit(minor, major);
            }
            remainder += 2 * minor_;
            if (remainder >= denominator) {
                remainder -= denominator;
                ++offset;
            }
        }
    }

    bool x_major() const { return x_major_; }

  private:
    bool x_major_;
    int64_t start_major_;
    int64_t start_minor_;
    int64_t major_ = 0;
    int64_t minor_ = 0;
    int64_t major_step_ = 1;
    int64_t minor_step_ = 1;
};

void draw_thin(Painter& painter, const LineWalk& walk, const Stroke& stroke) {
    const Rect& box = painter.clip_box();
    int64_t low = walk.x_major() ? box.left : box.top;
    int64_t high = walk.x_major() ? box.right : box.bottom;
    walk.each(low, high, [&](int64_t x, int64_t y) {
        painter.plot(int32_t(x), int32_t(y), stroke.value, stroke.rop2);
    });
}

// A wide pen's stroke: every pixel whose centre lies within half the pen's width of the segment
// between the two end points, so the ends and the joins of a polyline are round. The work is
// in half pixels, where an even width's centre line (half a pixel up and left of the thin
// line) lies on whole numbers too.
class WideStroke {
  public:
    WideStroke(Point from, Point to, int32_t width)
        : ax_(2 * int64_t(from.x) - (width % 2 == 0)),
          ay_(2 * int64_t(from.y) - (width % 2 == 0)),
          bx_(2 * int64_t(to.x) - (width % 2 == 0)),
          by_(2 * int64_t(to.y) - (width % 2 == 0)),
          radius_(width) {}

    // The rows of pixels the stroke may touch.
    int64_t top() const { return floor_half(std::min(ay_, by_) - radius_); }
    int64_t bottom() const { return ceil_half(std::max(ay_, by_) + radius_); }

    // The pixels of row y that the stroke covers, or an empty span.
    Span row(int64_t y) const {
        std::optional<std::pair<double, double>> estimate = estimate_row(double(2 * y));
        if (!estimate) {
            return {};
        }
        int64_t left = ceil_half(int64_t(std::floor(estimate->first)));
        int64_t right = floor_half(int64_t(std::ceil(estimate->second)));
        // The estimate is off by at most a pixel at an edge; the exact test settles it.
        while (covers(left - 1, y)) {
            --left;
        }
        while (left <= right && !covers(left, y)) {
            ++left;
        }
        while (covers(right + 1, y)) {
            ++right;
        }
        while (right >= left && !covers(right, y)) {
            --right;
        }
        if (left > right) {
            return {};
        }
        return {int32_t(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX)),
                int32_t(std::clamp<int64_t>(right + 1, INT32_MIN, INT32_MAX))};
    }

  private:
    __extension__ using Wide = __int128;

    static int64_t floor_half(int64_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }
    static int64_t ceil_half(int64_t v) { return -floor_half(-v); }

    // Whether pixel (x, y)'s centre is within the radius of the segment, exactly.
    bool covers(int64_t x, int64_t y) const {
        int64_t px = 2 * x - ax_;
        int64_t py = 2 * y - ay_;
        int64_t dx = bx_ - ax_;
        int64_t dy = by_ - ay_;
        Wide along = Wide(px) * dx + Wide(py) * dy;
        Wide length2 = Wide(dx) * dx + Wide(dy) * dy;
        Wide r2 = Wide(radius_) * radius_;
        if (along <= 0) {
            return Wide(px) * px + Wide(py) * py <= r2;
        }
        if (along >= length2) {
            Wide qx = px - dx;
            Wide qy = py - dy;
            return qx * qx + qy * qy <= r2;
        }
        Wide cross = Wide(px) * dy - Wide(py) * dx;
        return cross * cross <= r2 * length2;
    }

    // The stroke's extent along the row at height Y (in half pixels): the union of the two end
    // discs and of the band between them, which is one interval since the stroke is convex.
    std::optional<std::pair<double, double>> estimate_row(double y) const {
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        auto take = [&](double from, double to) {
            if (from <= to) {
                low = std::min(low, from);
                high = std::max(high, to);
            }
        };
        const double r = double(radius_);
        for (auto [cx, cy] : {std::pair{ax_, ay_}, std::pair{bx_, by_}}) {
            double h = r * r - (y - double(cy)) * (y - double(cy));
            if (h >= 0) {
                take(double(cx) - std::sqrt(h), double(cx) + std::sqrt(h));
            }
        }
        double dx = double(bx_ - ax_);
        double dy = double(by_ - ay_);
        double length = std::sqrt(dx * dx + dy * dy);
        // Constraints on X of the form a·X + c ≥ 0 for the band: along the segment from A, not
        // past B, and within the radius of its line.
        double from = -std::numeric_limits<double>::infinity();
        double to = -from;
        bool empty = false;
        auto limit = [&](double a, double c) {
            if (a == 0) {
                empty = empty || c < 0;
            } else if (a > 0) {
                from = std::max(from, -c / a);
            } else {
                to = std::min(to, -c / a);
            }
        };
        double ry = y - double(ay_);
        limit(dx, dy * ry - double(ax_) * dx);
        limit(-dx, length * length - dy * ry + double(ax_) * dx);
        limit(dy, r * length - dx * ry - double(ax_) * dy);
        limit(-dy, r * length + dx * ry + double(ax_) * dy);
        if (!empty) {
            take(from, to);
        }
        if (low > high) {
            return std::nullopt;
        }
        return std::pair{low, high};
    }

    int64_t ax_, ay_, bx_, by_;
    int64_t radius_;
};

void draw_wide(Painter& painter, Point from, Point to, const Stroke& stroke) {
    const Rect& box = painter.clip_box();
    if (box.empty()) {
        return;
    }
    WideStroke shape(from, to, stroke.width);
    int64_t top = std::max<int64_t>(shape.top(), box.top);
    int64_t bottom = std::min<int64_t>(shape.bottom() + 1, box.bottom);
    for (int64_t y = top; y < bottom; ++y) {
        Span span = shape.row(y);
        span = {std::max(span.left, box.left), std::min(span.right, box.right)};
        if (!span.empty()) {
            painter.fill_span(int32_t(y), span.left, span.right, stroke.value, stroke.rop2);
        }
    }
}

}  // namespace

void draw_line(Painter& painter, Point from, Point to, const Stroke& stroke) {
    if (from.x == to.x && from.y == to.y) {
        return;
    }
    if (stroke.width <= 1) {
        draw_thin(painter, LineWalk(from, to), stroke);
    } else {
        draw_wide(painter, from, to, stroke);
    }
}

}  // namespace platform::gdi
