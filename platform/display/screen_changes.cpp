#include "display/screen_changes.h"

#include <algorithm>

namespace platform::display {

std::vector<RowSpan> ScreenChanges::take(const gdi::Surface& surface,
                                         const gdi::HardwarePalette& palette) {
    const bool everything = surface.width() != width_ || surface.height() != height_ ||
                            palette_generation_ != palette.generation();
    if (everything) {
        width_ = surface.width();
        height_ = surface.height();
        palette_generation_ = palette.generation();
        shown_.assign(size_t(width_) * size_t(height_), 0);
    }
    std::vector<RowSpan> changed;
    for (int32_t y = 0; y < height_; ++y) {
        std::span<const uint32_t> row = surface.row(y);
        auto shown = shown_.begin() + std::ptrdiff_t(y) * width_;
        if (!everything && std::equal(row.begin(), row.end(), shown)) {
            continue;
        }
        std::copy(row.begin(), row.end(), shown);
        if (!changed.empty() && changed.back().first + changed.back().count == y) {
            ++changed.back().count;
        } else {
            changed.push_back({y, 1});
        }
    }
    return changed;
}

}  // namespace platform::display
