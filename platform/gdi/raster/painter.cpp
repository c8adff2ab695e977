#include "gdi/raster/painter.h"

#include <algorithm>

namespace platform::gdi {

Painter::Painter(Surface& surface, const Rect& clip_box, const SpanRows* clip_region,
                 Point region_origin, const BandRegion* visible_region)
    : surface_(surface),
      box_(clip_box.intersect(surface.bounds())),
      region_(clip_region),
      region_origin_(region_origin),
      visible_region_(visible_region),
      mask_(value_mask(surface.format())) {}

Span Painter::clip_span(int32_t y, int32_t left, int32_t right) const {
    if (y < box_.top || y >= box_.bottom) {
        return {};
    }
    Span span{std::max(left, box_.left), std::min(right, box_.right)};
    if (region_) {
        Span allowed = region_->row(y - region_origin_.y);
        span.left = std::max(span.left, allowed.left + region_origin_.x);
        span.right = std::min(span.right, allowed.right + region_origin_.x);
    }
    return span;
}

bool Painter::visible(int32_t x, int32_t y) const {
    if (!box_.contains(x, y) || (visible_region_ && !visible_region_->contains(x, y))) {
        return false;
    }
    return !region_ || region_->contains(x - region_origin_.x, y - region_origin_.y);
}

void Painter::plot(int32_t x, int32_t y, uint32_t value, int rop2) {
    if (!visible(x, y)) {
        return;
    }
    surface_.set(x, y,
                 rop2 == rop2_copy ? value : apply_rop2(rop2, value, surface_.at(x, y), mask_));
}

void Painter::fill_span(int32_t y, int32_t left, int32_t right, uint32_t value, int rop2) {
    if (rop2 == rop2_nop) {
        return;
    }
    each_clip_span(y, left, right, [&](const Span& span) { fill_piece(y, span, value, rop2); });
}

void Painter::fill_piece(int32_t y, const Span& span, uint32_t value, int rop2) {
    auto pixels = surface_.row(y).subspan(size_t(span.left), size_t(span.right - span.left));
    if (rop2 == rop2_copy) {
        std::fill(pixels.begin(), pixels.end(), value);
        return;
    }
    for (uint32_t& pixel : pixels) {
        pixel = apply_rop2(rop2, value, pixel, mask_);
    }
}

// A copied row is a block copy, which is faster than filling value by value, so a run of rows
// with the same visible span is filled once and copied. Rows that other windows break into
// pieces are filled piece by piece.
void Painter::fill_rows(const SpanRows& rows, uint32_t value, int rop2) {
    int32_t top = std::max(rows.top(), box_.top);
    int32_t bottom = std::min(rows.bottom(), box_.bottom);
    if (visible_region_) {
        for (int32_t y = top; y < bottom; ++y) {
            Span wanted = rows.row(y);
            fill_span(y, wanted.left, wanted.right, value, rop2);
        }
        return;
    }
    Span filled{};  // the span of row y − 1 painted with `value`
    for (int32_t y = top; y < bottom; ++y) {
        Span wanted = rows.row(y);
        Span span = clip_span(y, wanted.left, wanted.right);
        if (rop2 == rop2_copy && !span.empty() && span == filled) {
            auto above = surface_.row(y - 1);
            std::copy(above.begin() + span.left, above.begin() + span.right,
                      surface_.row(y).begin() + span.left);
        } else {
            fill_span(y, span.left, span.right, value, rop2);
        }
        filled = span;  // what row y now holds, for the next row
    }
}

}  // namespace platform::gdi
