/*
 * Fills, frames and inverts rectangles given in a context's coordinates, bypassing the context's
 * own raster mode. FillRect and FrameRect pass a small painting function to paint_with_brush,
 * which does the lookups, journal entry and coordinate mapping; InvertRect follows the same steps
 * without a brush. The journal is written before any pixel changes.
 */
#include <optional>

#include "gdi/api/gdi_access.h"
#include "gdi/journal/journal_entry.h"
#include "gdi/raster/box_shape.h"
#include "win16/gdi_draw.h"

using namespace platform::gdi;
using platform::HandleType;

namespace {

Rect surface_rect(DeviceContext& dc, const RECT& rect) {
    // Only the top-left corner is mapped; width and height carry over unscaled. If (10, 20) maps
    // to (110, 70), the rectangle 10, 20, 50, 40 becomes 110, 70, 150, 90.
    Point corner = dc.to_surface(rect.left, rect.top);
    return {corner.x, corner.y, corner.x + (rect.right - rect.left),
            corner.y + (rect.bottom - rect.top)};
}

// Paints the rectangle (not normalised: nothing when right ≤ left or bottom ≤ top) with the
// brush's solid colour, ignoring the draw mode; a hollow brush paints nothing.
template <typename Paint>
int paint_with_brush(HDC hdc, const char* call, const RECT* rect, HBRUSH brush, Paint paint) {
    DeviceContext* dc = find_dc(hdc);
    Brush* found = find_object<Brush>(brush.value(), HandleType::Brush);
    if (!dc || !rect || !found) {
        return 0;
    }
    // Recording comes before the empty and hollow tests, so a valid call that paints nothing is
    // still journalled and still returns 1.
    record_call(*dc, call, {rect->left, rect->top, rect->right, rect->bottom},
                [&](JournalEntry& entry) {
                    entry.mode = R2_COPYPEN;
                    if (found->paints()) {
                        entry.brush = journal_color(*dc, found->color());
                    }
                });
    Rect box = surface_rect(*dc, *rect);
    if (found->paints() && !box.empty()) {
        Painter painter = dc->painter();
        paint(painter, box, dc->value_of(found->color()));
    }
    return 1;
}

}  // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    return paint_with_brush(hdc, "FillRect", rect, brush,
                            [](Painter& painter, const Rect& box, uint32_t value) {
                                painter.fill_rows(SpanRows::rectangle(box), value, R2_COPYPEN);
                            });
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    return paint_with_brush(hdc, "FrameRect", rect, brush,
                            [](Painter& painter, const Rect& box, uint32_t value) {
                                // A stroke of width 1 with no fill leaves the interior untouched.
                                paint_box_shape(painter, {BoxKind::Rectangle, {}}, box,
                                                Stroke{value, R2_COPYPEN, 1}, std::nullopt);
                            });
}

void InvertRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc || !rect) {
        return;
    }
    record_call(*dc, "InvertRect", {rect->left, rect->top, rect->right, rect->bottom},
                [](JournalEntry& entry) { entry.mode = R2_NOT; });
    Rect box = surface_rect(*dc, *rect);
    if (!box.empty()) {
        Painter painter = dc->painter();
        // R2_NOT inverts the destination and ignores the source value, so the 0 has no effect.
        painter.fill_rows(SpanRows::rectangle(box), 0, R2_NOT);
    }
}
