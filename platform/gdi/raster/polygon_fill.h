// Polygon interiors: a pixel belongs when its centre is inside, by the even-odd (alternate) or
// the non-zero winding rule; a centre exactly on an edge belongs to the edge's right side, so
// polygons sharing an edge never overlap. Crossings are computed exactly in integers.
#pragma once

#include <span>

#include "gdi/core/geometry.h"
#include "gdi/raster/painter.h"
#include "gdi/raster/stroke.h"

namespace platform::gdi {

enum class FillRule : uint8_t { Alternate, Winding };

void fill_polygon(Painter& painter, std::span<const Point> points, FillRule rule, const Fill& fill);

}  // namespace platform::gdi
