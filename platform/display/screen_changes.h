// Which rows of the screen changed since they were last shown. The presenter keeps a copy of the
// pixel values it showed and the palette's generation, so an unchanged screen costs one comparison
// of its rows, a drawing re-shows only the rows it touched, and a palette change re-shows them all.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gdi/palette/hardware_palette.h"
#include "gdi/surface/surface.h"

namespace platform::display {

struct RowSpan {
    int32_t first = 0;
    int32_t count = 0;

    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

class ScreenChanges {
  public:
    // The runs of rows that differ from what was last taken, top first; from then on they count
    // as shown. Everything, the first time and after the screen's size changed.
    std::vector<RowSpan> take(const gdi::Surface& surface, const gdi::HardwarePalette& palette);

  private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::optional<uint64_t> palette_generation_;
    std::vector<uint32_t> shown_;
};

}  // namespace platform::display
