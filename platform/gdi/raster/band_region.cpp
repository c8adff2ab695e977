/*
 * Builds a region from one rectangle and cuts holes out of it. subtract first splits bands at the
 * hole's top and bottom, then trims the spans of the bands between them. Queries rely on bands
 * staying sorted and disjoint, each with at least one span.
 */
#include "gdi/raster/band_region.h"

#include <algorithm>

namespace platform::gdi {

namespace {

// The parts of the spans outside left..right−1.
std::vector<Span> without(const std::vector<Span>& spans, int32_t left, int32_t right) {
    std::vector<Span> kept;
    for (const Span& span : spans) {
        // Taking 3..5 out of 0..10 leaves 0..3 and 5..10. A span wholly to one side gives one
        // empty piece, which is dropped, and itself.
        Span before{span.left, std::min(span.right, left)};
        Span after{std::max(span.left, right), span.right};
        for (const Span& piece : {before, after}) {
            if (!piece.empty()) {
                kept.push_back(piece);
            }
        }
    }
    return kept;
}

}  // namespace

BandRegion::BandRegion(const Rect& box) {
    if (!box.empty()) {
        bands_.push_back({box.top, box.bottom, {Span{box.left, box.right}}});
    }
}

void BandRegion::split_at(int32_t y) {
    // The comparisons are strict because a band that starts or ends at y needs no split. Bands
    // don't overlap, so at most one crosses.
    auto crossing = std::ranges::find_if(
        bands_, [y](const Band& band) { return band.top < y && y < band.bottom; });
    if (crossing == bands_.end()) {
        return;
    }
    Band lower{y, crossing->bottom, crossing->spans};
    crossing->bottom = y;
    bands_.insert(crossing + 1, std::move(lower));
}

void BandRegion::subtract(const Rect& hole) {
    if (hole.empty()) {
        return;
    }
    split_at(hole.top);
    split_at(hole.bottom);
    // After the two splits each band lies wholly inside or wholly outside the hole's rows.
    for (Band& band : bands_) {
        if (band.top >= hole.top && band.bottom <= hole.bottom) {
            band.spans = without(band.spans, hole.left, hole.right);
        }
    }
    // bounds reads the first and last span of each band, so none may be left without spans.
    std::erase_if(bands_, [](const Band& band) { return band.spans.empty(); });
}

std::span<const Span> BandRegion::row(int32_t y) const {
    // Finds the first band ending below y, which may start after it: with bands 0..10 and 20..30,
    // row 10 finds the second and gets no spans.
    auto band = std::ranges::upper_bound(bands_, y, {}, &Band::bottom);
    if (band == bands_.end() || y < band->top) {
        return {};
    }
    return band->spans;
}

bool BandRegion::contains(int32_t x, int32_t y) const {
    return std::ranges::any_of(row(y),
                               [x](const Span& span) { return x >= span.left && x < span.right; });
}

Rect BandRegion::bounds() const {
    if (bands_.empty()) {
        return {};
    }
    Rect box{INT32_MAX, bands_.front().top, INT32_MIN, bands_.back().bottom};
    for (const Band& band : bands_) {
        box.left = std::min(box.left, band.spans.front().left);
        box.right = std::max(box.right, band.spans.back().right);
    }
    return box;
}

bool BandRegion::rectangular() const {
    const Rect box = bounds();
    // Bands with equal spans are never merged, so a rectangle may be a stack of them; each must
    // start where the last ended and span the full width.
    int32_t next_top = box.top;
    for (const Band& band : bands_) {
        if (band.top != next_top || band.spans.size() != 1 ||
            band.spans.front() != Span{box.left, box.right}) {
            return false;
        }
        next_top = band.bottom;
    }
    return true;
}

}  // namespace platform::gdi
