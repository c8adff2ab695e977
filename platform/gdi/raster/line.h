// Lines from one point up to, not including, another. Step i along the longer axis moves the
// shorter axis by round(i · minor / major), halves rounding away from the start, computed exactly
// for any 16-bit coordinates; only the steps inside the clip are visited, so far-off endpoints
// cost nothing and clipping never moves a pixel. A wide pen paints a width × width square
// (centred, the extra pixel of an even width up and left) on every pixel of the thin line, each
// covered pixel once.
#pragma once

#include "gdi/core/geometry.h"
#include "gdi/raster/painter.h"
#include "gdi/raster/stroke.h"

namespace platform::gdi {

void draw_line(Painter& painter, Point from, Point to, const Stroke& stroke);

}  // namespace platform::gdi
