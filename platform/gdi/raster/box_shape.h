// Rectangles and ellipses bounded by a box: the pen draws a frame of its width just inside the
// shape's edge, the brush fills what the frame encloses (the whole shape when there is no pen).
// Every pixel is painted at most once, so draw modes like R2_NOT behave.
#pragma once

#include <optional>

#include "gdi/core/geometry.h"
#include "gdi/raster/painter.h"
#include "gdi/raster/stroke.h"

namespace platform::gdi {

enum class BoxKind : uint8_t { Rectangle, Ellipse, RoundedRectangle };

struct BoxShape {
    BoxKind kind = BoxKind::Rectangle;
    Point corner;  // the corner ellipse's size, for rounded rectangles
};

void paint_box_shape(Painter& painter, const BoxShape& shape, const Rect& box,
                     const std::optional<Stroke>& pen, const std::optional<Fill>& brush);

}  // namespace platform::gdi
