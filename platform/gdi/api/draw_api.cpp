/*
 * Draws pixels, lines, boxes and polygons on a device context with its current pen and brush. A
 * typical drawing call looks up the context, writes a journal entry, converts coordinates with
 * to_surface and passes a painter to the raster routines; a missing stroke or fill just leaves
 * that part out. Lines start at the current position in dc->modes, which MoveTo sets and LineTo
 * advances. SetPixel has a short path for repeated calls and falls back to a complete one.
 */
#include <vector>

#include "gdi/api/gdi_access.h"
#include "gdi/journal/journal_entry.h"
#include "gdi/raster/box_shape.h"
#include "gdi/raster/line.h"
#include "gdi/raster/polygon_fill.h"
#include "win16/gdi_draw.h"

using namespace platform::gdi;

namespace {

// Stores the device value and returns the colour paired with it as shown, not the caller's
// original COLORREF.
COLORREF write_pixel(DeviceContext& dc, Point at, DeviceContext::DeviceColor device) {
    dc.target().surface->set(at.x, at.y, device.value);
    return device.shown;
}

// Every case of SetPixel: the journal, a clip region, a colour to resolve, a bad handle.
[[gnu::noinline]] COLORREF set_pixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) {
        return CLR_INVALID;
    }
    // Recorded before the visibility test, so pixels that turn out to be clipped are journalled
    // too.
    record_call(*dc, "SetPixel", {x, y},
                [&](JournalEntry& entry) { entry.pen = journal_color(*dc, color); });
    Point at = dc->to_surface(x, y);
    if (!dc->paintable(at)) {
        return CLR_INVALID;
    }
    return write_pixel(*dc, at, dc->device_color(color));
}

}  // namespace

// Programs set pixels by the million, nearly always on the context of the call before, with
// the colour of the call before, inside its visible rectangle (no clip region, no window
// covering it) and with the journal off: that case makes no call, so it needs no stack frame.
// Anything else goes the whole way.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = RecentContext::find(hdc.value());
    // Skipping set_pixel is valid only when there is nothing to journal and the visible rectangle
    // alone decides whether a pixel may be painted. A new effect added to set_pixel needs a
    // matching test here.
    if (!dc || dc->journal() || !dc->rectangular()) {
        return set_pixel(hdc, x, y, color);
    }
    Point at = dc->to_surface(x, y);
    std::optional<DeviceContext::DeviceColor> device = dc->resolved_color(color);
    // A colour not yet resolved, or a point outside the rectangle, is not treated as a failure
    // here; set_pixel resolves the colour or returns CLR_INVALID.
    if (!device || !dc->target().visible.contains(at.x, at.y)) {
        return set_pixel(hdc, x, y, color);
    }
    return write_pixel(*dc, at, *device);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) {
        return CLR_INVALID;
    }
    Point at = dc->to_surface(x, y);
    // CLR_INVALID covers both a bad handle and a point that cannot be painted.
    if (!dc->paintable(at)) {
        return CLR_INVALID;
    }
    return dc->shown_color(dc->target().surface->at(at.x, at.y));
}

namespace {

// x goes in the low word and y in the high word, each cut to 16 bits: (3, 5) becomes 0x00050003.
DWORD packed(Point p) {
    return DWORD(MAKELONG(WORD(p.x), WORD(p.y)));
}

void line_to(DeviceContext& dc, Point to) {
    if (std::optional<Stroke> stroke = dc.stroke()) {
        Painter painter = dc.painter();
        draw_line(painter, dc.to_surface(dc.modes.position.x, dc.modes.position.y),
                  dc.to_surface(to.x, to.y), *stroke);
    }
    // The position moves even when there is no stroke, so the next line still starts where this
    // one ended.
    dc.modes.position = to;
}

}  // namespace

DWORD MoveTo(HDC hdc, int x, int y) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) {
        return 0;
    }
    // Stores the new position and returns the old one in one step. An old position of (0, 0) packs
    // to 0, the same value as the failure return.
    return packed(std::exchange(dc->modes.position, Point{x, y}));
}

DWORD GetCurrentPosition(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    return dc ? packed(dc->modes.position) : 0;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) {
        return FALSE;
    }
    // Recorded before drawing, while the current position is still the start of the line.
    record_call(*dc, "LineTo", {dc->modes.position.x, dc->modes.position.y, x, y},
                [&](JournalEntry& entry) { note_pen(entry, *dc); });
    line_to(*dc, {x, y});
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc || !points || count < 2) {
        return FALSE;
    }
    record_points_call(*dc, "Polyline", points, count,
                       [&](JournalEntry& entry) { note_pen(entry, *dc); });
    // Polyline leaves the current position alone.
    Point saved = dc->modes.position;
    // line_to takes its start from the current position, so the first point is placed there for
    // the run; three points then give two segments.
    dc->modes.position = {points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        line_to(*dc, {points[i].x, points[i].y});
    }
    dc->modes.position = saved;
    return TRUE;
}

namespace {

// Coordinates are the platform's 16-bit integers.
BOOL paint_box(HDC hdc, const char* call, const BoxShape& shape, int left, int top, int right,
               int bottom) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) {
        return FALSE;
    }
    record_call(*dc, call, {left, top, right, bottom, shape.corner.x, shape.corner.y},
                [&](JournalEntry& entry) {
                    note_pen(entry, *dc);
                    note_brush(entry, *dc);
                });
    // The casts wrap values beyond 16 bits: 40000 becomes -25536. The journal call above receives
    // the coordinates as they were passed.
    Point corner = dc->to_surface(int16_t(left), int16_t(top));
    Point other = dc->to_surface(int16_t(right), int16_t(bottom));
    Painter painter = dc->painter();
    paint_box_shape(painter, shape, {corner.x, corner.y, other.x, other.y}, dc->stroke(),
                    dc->fill());
    return TRUE;
}

}  // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    return paint_box(hdc, "Rectangle", {BoxKind::Rectangle, {}}, left, top, right, bottom);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return paint_box(hdc, "Ellipse", {BoxKind::Ellipse, {}}, left, top, right, bottom);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int corner_width,
               int corner_height) {
    BoxShape shape{BoxKind::RoundedRectangle, {int16_t(corner_width), int16_t(corner_height)}};
    return paint_box(hdc, "RoundRect", shape, left, top, right, bottom);
}

int SetPolyFillMode(HDC hdc, int mode) {
    DeviceContext* dc = find_dc(hdc);
    // Values other than the two fill modes are refused with 0 and leave the mode unchanged.
    if (!dc || (mode != ALTERNATE && mode != WINDING)) {
        return 0;
    }
    return std::exchange(dc->modes.fill_mode, mode);
}

// The interior first, then the outline along every edge including the closing one.
BOOL Polygon(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc || !points || count < 2) {
        return FALSE;
    }
    record_points_call(*dc, "Polygon", points, count, [&](JournalEntry& entry) {
        note_pen(entry, *dc);
        note_brush(entry, *dc);
    });
    std::vector<Point> corners;
    for (int i = 0; i < count; ++i) {
        // Corners are converted once and shared by the fill and the outline, so both follow the
        // same edges.
        corners.push_back(dc->to_surface(points[i].x, points[i].y));
    }
    Painter painter = dc->painter();
    // Filling has to come before stroking, or the interior could cover parts of the outline.
    if (std::optional<Fill> fill = dc->fill()) {
        FillRule rule = dc->modes.fill_mode == WINDING ? FillRule::Winding : FillRule::Alternate;
        fill_polygon(painter, corners, rule, *fill);
    }
    if (std::optional<Stroke> stroke = dc->stroke()) {
        for (size_t i = 0; i < corners.size(); ++i) {
            // The index wraps at the end: with three corners the edges are 0-1, 1-2 and 2-0.
            draw_line(painter, corners[i], corners[(i + 1) % corners.size()], *stroke);
        }
    }
    return TRUE;
}
