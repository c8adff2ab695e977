// Lines from one point up to, not including, another. Step i along the longer axis moves the
// shorter axis by round(i · minor / major), halves rounding away from the start, computed exactly
// for any 16-bit coordinates; only the steps inside the clip are visited, so far-off endpoints
// cost nothing and clipping never moves a pixel. A wide pen paints every pixel whose centre lies
// within half its width of the segment between the two end points (both included; the centre
// line half a pixel up and left for an even width), each covered pixel once: its ends are
// round, and so are the joins of lines drawn one after another from a shared point.
#pragma once

#include "gdi/core/geometry.h"
#include "gdi/raster/painter.h"
#include "gdi/raster/stroke.h"

namespace platform::gdi {

void draw_line(Painter& painter, Point from, Point to, const Stroke& stroke);

}  // namespace platform::gdi
