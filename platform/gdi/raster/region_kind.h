// Classifies a pixel set the way region calls report it.
#pragma once

#include "gdi/raster/span_rows.h"
#include "win16/gdi_region.h"

namespace platform::gdi {

// NULLREGION when empty, SIMPLEREGION when it is exactly its bounding rectangle, else
// COMPLEXREGION.
inline int region_kind(const SpanRows& pixels) {
    Rect box = pixels.bounds();
    if (box.empty()) {
        return NULLREGION;
    }
    for (int32_t y = box.top; y < box.bottom; ++y) {
        if (pixels.row(y) != Span{box.left, box.right}) {
            return COMPLEXREGION;
        }
    }
    return SIMPLEREGION;
}

}  // namespace platform::gdi
