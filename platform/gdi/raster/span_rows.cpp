/*
 * Stores a pixel set as a top row and one half-open run per row, so that row y sits at index y −
 * top_. A rounded rectangle is a plain rectangle whose corner rows are replaced by runs cut from
 * an ellipse. contains() and interior() read through row(), which answers an empty run outside the
 * stored rows.
 */
#include "gdi/raster/span_rows.h"

#include <algorithm>
#include <cmath>

namespace platform::gdi {

SpanRows SpanRows::rectangle(const Rect& box) {
    Rect r = box.normalized();
    SpanRows rows;
    if (r.empty()) {
        return rows;
    }
    rows.top_ = r.top;
    rows.rows_.assign(size_t(r.height()), Span{r.left, r.right});
    return rows;
}

namespace {

// Largest q ≥ 0 with q² · b² ≤ limit, or −1 when none; q ≤ bound.
int64_t largest_fitting(uint64_t limit, uint64_t b_squared, int64_t bound) {
    auto fits = [&](int64_t q) { return uint64_t(q) * uint64_t(q) * b_squared <= limit; };
    // The floating-point root is an estimate, since a double holds just 53 bits exactly; the two
    // loops below correct it with integer arithmetic.
    auto q = int64_t(std::sqrt(double(limit) / double(b_squared)));
    q = std::clamp<int64_t>(q, 0, bound);
    while (q < bound && fits(q + 1)) {
        ++q;
    }
    while (q >= 0 && !fits(q)) {
        --q;
    }
    return q;
}

}  // namespace

// With X = 2x + 1 − (l + r), Y = 2y + 1 − (t + b), A = r − l and B = b − t, the centre of pixel
// (x, y) is inside when X²B² + Y²A² ≤ A²B², evaluated exactly in 64 bits.
SpanRows SpanRows::ellipse(const Rect& box) {
    Rect r = box.normalized();
    r.right = std::max(r.right, r.left + 1);
    r.bottom = std::max(r.bottom, r.top + 1);
    const int64_t a = r.width();
    const int64_t b = r.height();
    const uint64_t b_squared = uint64_t(b * b);
    const int64_t parity = (a + 1) & 1;  // X always has this parity
    SpanRows rows;
    rows.top_ = r.top;
    for (int32_t y = r.top; y < r.bottom; ++y) {
        // |Y| is at most B − 1, so the unsigned subtraction from B² below cannot wrap.
        int64_t big_y = 2 * int64_t(y) + 1 - (int64_t(r.top) + r.bottom);
        uint64_t limit = uint64_t(a * a) * (b_squared - uint64_t(big_y * big_y));
        int64_t q = largest_fitting(limit, b_squared, a);
        // An even width allows only odd X. In a 2 × 10 box the first row gives q = 0, which drops
        // to −1: the row is empty but must still be stored to keep later rows at their index.
        if (q >= 0 && (q & 1) != parity) {
            --q;
        }
        if (q < 0) {
            rows.rows_.push_back({});
            continue;
        }
        int64_t sum = int64_t(r.left) + r.right - 1;
        // sum and q have the same parity, so both divisions are exact, even for negative
        // coordinates. In the first row of a 4 × 4 box at the origin, sum = 3 and q = 1 give {1,
        // 3}.
        rows.rows_.push_back({int32_t((sum - q) / 2), int32_t((sum + q) / 2 + 1)});
    }
    return rows;
}

SpanRows SpanRows::rounded_rectangle(const Rect& box, int32_t corner_width, int32_t corner_height) {
    Rect r = box.normalized();
    if (r.empty()) {
        return {};
    }
    int32_t width = std::clamp(corner_width, 0, r.width());
    int32_t height = std::clamp(corner_height, 0, r.height());
    SpanRows corner = ellipse({0, 0, width, height});
    SpanRows rows = rectangle(r);
    // With an odd corner height the middle row keeps its full width. For a box from 0 to 10 with 4
    // × 4 corners, the curve {1, 3} becomes {1, 9} in the first and last rows.
    for (int32_t i = 0; i < height / 2; ++i) {
        Span curve = corner.row(i);
        for (int32_t y : {r.top + i, r.bottom - 1 - i}) {
            rows.rows_[size_t(y - r.top)] = {r.left + curve.left, r.right - (width - curve.right)};
        }
    }
    return rows;
}

Span SpanRows::row(int32_t y) const {
    if (y < top_ || y >= bottom()) {
        return {};
    }
    return rows_[size_t(y - top_)];
}

bool SpanRows::contains(int32_t x, int32_t y) const {
    Span s = row(y);
    return x >= s.left && x < s.right;
}

Rect SpanRows::bounds() const {
    // Starts inverted so that the first non-empty run replaces it; it is still inverted at the end
    // when no row has pixels.
    Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].empty()) {
            continue;
        }
        int32_t y = top_ + int32_t(i);
        box = {std::min(box.left, rows_[i].left), std::min(box.top, y),
               std::max(box.right, rows_[i].right), std::max(box.bottom, y + 1)};
    }
    return box.empty() ? Rect{} : box;
}

SpanRows SpanRows::interior() const {
    SpanRows inner;
    inner.top_ = top_;
    for (int32_t y = top_; y < bottom(); ++y) {
        Span self = row(y);
        Span above = row(y - 1);
        Span below = row(y + 1);
        // Intersects the run, shortened by one at both ends, with its neighbours. The first and
        // last rows meet the empty run {0, 0} and so come out empty.
        inner.rows_.push_back({std::max({self.left + 1, above.left, below.left}),
                               std::min({self.right - 1, above.right, below.right})});
    }
    return inner;
}

}  // namespace platform::gdi
