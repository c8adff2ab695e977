/*
 * Maps a button's control id to a picture and strokes that picture with GDI calls in a square. A
 * caller asks glyph_for_id first and passes the glyph on to draw_button_glyph, which picks the
 * colour and the shape. The shapes are worked out from the side length, so they scale with it.
 */
#include "ext/bwcc/button_glyphs.h"

#include "user/controls/control_drawing.h"
#include "win16/gdi_dc.h"
#include "win16/gdi_draw.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_syscolors.h"
#include "win16/message_box.h"

namespace platform::bwcc {

namespace {

constexpr COLORREF green = RGB(0, 128, 0);
constexpr COLORREF red = RGB(255, 0, 0);

// Strokes two pixels thick: each line again one pixel to the right.
void thick_line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
    draw_line(dc, x1, y1, x2, y2, color);
    draw_line(dc, x1 + 1, y1, x2 + 1, y2, color);
}

void draw_check(HDC dc, int left, int top, int side, COLORREF color) {
    int bottom = top + side - 1;
    // With side 9 at (0, 0) the strokes run (0, 4) to (3, 8) and on to (7, 0); stopping at side -
    // 2 leaves the last column for the second, shifted line.
    int knee = left + side / 3;
    thick_line(dc, left, top + side / 2, knee, bottom, color);
    thick_line(dc, knee, bottom, left + side - 2, top, color);
}

void draw_cross(HDC dc, int left, int top, int side, COLORREF color) {
    // Both strokes cross side - 1 columns while going down side rows, so the arms mirror each
    // other: with side 9 at (0, 0), (0, 0) to (8, 9) and (7, 0) to (-1, 9).
    int right = left + side - 2;
    int bottom = top + side;
    thick_line(dc, left, top, right + 1, bottom, color);
    thick_line(dc, right, top, left - 1, bottom, color);
}

void draw_bar(HDC dc, int left, int top, int side, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 2, color);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    // The empty brush keeps the button face visible inside the ring.
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, left, top, left + side, top + side);
    // The pen must be out of the device context before it is deleted.
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(pen);
    thick_line(dc, left + 1, top + side - 2, left + side - 3, top + 1, color);
}

}  // namespace

std::optional<ButtonGlyph> glyph_for_id(int id) {
    switch (id) {
        case IDOK:
        case IDYES:
            return ButtonGlyph::Check;
        case IDCANCEL:
            return ButtonGlyph::Cross;
        case IDNO:
            return ButtonGlyph::Bar;
        default:
            return std::nullopt;
    }
}

void draw_button_glyph(HDC dc, ButtonGlyph glyph, int left, int top, int side, bool enabled) {
    COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    switch (glyph) {
        case ButtonGlyph::Check:
            draw_check(dc, left, top, side, enabled ? green : grey);
            break;
        case ButtonGlyph::Cross:
            draw_cross(dc, left, top, side, enabled ? red : grey);
            break;
        case ButtonGlyph::Bar:
            draw_bar(dc, left, top, side, enabled ? red : grey);
            break;
    }
}

}  // namespace platform::bwcc
