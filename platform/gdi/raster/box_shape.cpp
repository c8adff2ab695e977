/*
 * Turns the shape into two sets of rows, the outer shape and what the pen's frame encloses, and
 * paints from those. With a pen, the brush fills the inner rows and the pen takes the outer rows
 * minus the inner ones. Without a pen the brush fills the outer rows, and with neither nothing is
 * painted.
 */
#include "gdi/raster/box_shape.h"

namespace platform::gdi {

namespace {

SpanRows shape_rows(const BoxShape& shape, const Rect& box) {
    switch (shape.kind) {
        case BoxKind::Rectangle:
            return SpanRows::rectangle(box);
        case BoxKind::Ellipse:
            return SpanRows::ellipse(box);
        case BoxKind::RoundedRectangle:
            return SpanRows::rounded_rectangle(box, shape.corner.x, shape.corner.y);
    }
    return {};
}

// The frame's inner edge follows the shape shrunk by the pen width on every side.
SpanRows inside_frame(const BoxShape& shape, const Rect& box, int32_t width) {
    // One less than the pen width, since interior() takes off the last pixel: width 3 on a box
    // from 0 to 10 gives 2 to 8.
    int32_t inset = width - 1;
    Rect inner{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
    // A pen too wide for the box leaves no inside, so it covers the whole shape.
    if (inner.empty()) {
        return {};
    }
    // The corner is a full ellipse size, not a radius, so it shrinks at both ends: 10 with inset 2
    // becomes 6.
    BoxShape smaller{shape.kind, {shape.corner.x - 2 * inset, shape.corner.y - 2 * inset}};
    return shape_rows(smaller, inner).interior();
}

void paint_difference(Painter& painter, const SpanRows& outer, const SpanRows& inner,
                      const Stroke& pen) {
    for (int32_t y = outer.top(); y < outer.bottom(); ++y) {
        Span all = outer.row(y);
        Span hole = inner.row(y);
        if (hole.empty()) {
            painter.fill_span(y, all.left, all.right, pen.value, pen.rop2);
            continue;
        }
        painter.fill_span(y, all.left, hole.left, pen.value, pen.rop2);
        painter.fill_span(y, hole.right, all.right, pen.value, pen.rop2);
    }
}

}  // namespace

void paint_box_shape(Painter& painter, const BoxShape& shape, const Rect& box,
                     const std::optional<Stroke>& pen, const std::optional<Fill>& brush) {
    Rect normal = box.normalized();
    SpanRows outer = shape_rows(shape, normal);
    if (!pen) {
        if (brush) {
            painter.fill_rows(outer, brush->value, brush->rop2);
        }
        return;
    }
    SpanRows inner = inside_frame(shape, normal, pen->width);
    if (brush) {
        painter.fill_rows(inner, brush->value, brush->rop2);
    }
    paint_difference(painter, outer, inner, *pen);
}

}  // namespace platform::gdi
