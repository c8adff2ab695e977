#include "display/screen_changes.h"

#include <algorithm>

#include "display/frame.h"

namespace platform::display {

namespace {

// The columns first .. last − 1 where two rows differ; empty where they are alike.
struct Columns {
    int32_t first = 0;
    int32_t last = 0;
};

// Rows are compared a block of pixels at a time (a memcmp each), then pixel by pixel inside the
// block that differs.
constexpr size_t block = 16;

size_t first_difference(const uint32_t* now, const uint32_t* before, size_t count) {
    size_t at = 0;
    while (at + block <= count && std::equal(now + at, now + at + block, before + at)) {
        at += block;
    }
    while (at < count && now[at] == before[at]) {
        ++at;
    }
    return at;
}

// One past the last pixel that differs; `first` when none after it does.
size_t last_difference(const uint32_t* now, const uint32_t* before, size_t first, size_t count) {
    size_t end = count;
    while (end >= first + block && std::equal(now + end - block, now + end, before + end - block)) {
        end -= block;
    }
    while (end > first && now[end - 1] == before[end - 1]) {
        --end;
    }
    return end;
}

Columns differing_columns(std::span<const uint32_t> now, std::span<const uint32_t> before) {
    // Most rows are unchanged: one comparison of the whole row says so.
    if (std::equal(now.begin(), now.end(), before.begin())) {
        return {};
    }
    const size_t first = first_difference(now.data(), before.data(), now.size());
    return {int32_t(first), int32_t(last_difference(now.data(), before.data(), first, now.size()))};
}

}  // namespace

std::vector<gdi::Rect> ScreenChanges::take(const gdi::Surface& surface,
                                           const gdi::HardwarePalette& palette) {
    const bool resized =
        surface.width() != width_ || surface.height() != height_ || format_ != surface.format();
    if (resized) {
        width_ = surface.width();
        height_ = surface.height();
        format_ = surface.format();
        values_.assign(size_t(width_) * size_t(height_), 0);
    }
    const bool recolored = palette_generation_ != palette.generation();
    if (recolored) {
        palette_generation_ = palette.generation();
        colors_.reset();
        if (surface.format() != gdi::PixelFormat::TrueColor) {
            colors_ = value_colors(surface.format(), palette);
        }
    }
    std::vector<gdi::Rect> changed;
    for (int32_t y = 0; y < height_; ++y) {
        std::span<const uint32_t> now = surface.row(y);
        auto copy = values_.begin() + std::ptrdiff_t(y) * width_;
        const Columns columns =
            resized ? Columns{0, width_} : differing_columns(now, {copy, size_t(width_)});
        std::copy(now.begin() + columns.first, now.begin() + columns.last, copy + columns.first);
        const gdi::Rect row = recolored ? gdi::Rect{0, y, width_, y + 1}
                                        : gdi::Rect{columns.first, y, columns.last, y + 1};
        if (row.empty()) {
            continue;
        }
        if (!changed.empty() && changed.back().bottom == y) {
            changed.back() = changed.back().united(row);
        } else {
            changed.push_back(row);
        }
    }
    return changed;
}

}  // namespace platform::display
