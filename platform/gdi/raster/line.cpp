#include "gdi/raster/line.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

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

// The squares along a monotone line cover one run per row; collect it, then paint each once.
void draw_wide(Painter& painter, const LineWalk& walk, const Stroke& stroke) {
    const Rect& box = painter.clip_box();
    if (box.empty()) {
        return;
    }
    const int64_t before = stroke.width / 2;
    const int64_t after = stroke.width - before;
    std::vector<Span> rows(size_t(box.height()), Span{INT32_MAX, INT32_MIN});
    int64_t low = (walk.x_major() ? box.left : box.top) - after;
    int64_t high = (walk.x_major() ? box.right : box.bottom) + before;
    walk.each(low, high, [&](int64_t x, int64_t y) {
        int64_t top = std::max<int64_t>(y - before, box.top);
        int64_t bottom = std::min<int64_t>(y + after, box.bottom);
        for (int64_t row = top; row < bottom; ++row) {
            Span& span = rows[size_t(row - box.top)];
            span.left = int32_t(std::min<int64_t>(span.left, x - before));
            span.right = int32_t(std::max<int64_t>(span.right, x + after));
        }
    });
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].empty()) {
            painter.fill_span(box.top + int32_t(i), rows[i].left, rows[i].right, stroke.value,
                              stroke.rop2);
        }
    }
}

}  // namespace

void draw_line(Painter& painter, Point from, Point to, const Stroke& stroke) {
    LineWalk walk(from, to);
    if (stroke.width <= 1) {
        draw_thin(painter, walk, stroke);
    } else {
        draw_wide(painter, walk, stroke);
    }
}

}  // namespace platform::gdi
