/*
 * Paints push buttons, check boxes and radio buttons from a ButtonFace, which carries the device
 * context, rectangle, text and state. Push buttons are built from the outside in: face, black
 * rings, edges, then the label with its glyph. The other kinds fill their background, lay out a
 * mark and a text beside it, and draw the mark as a diamond or a square. Later steps paint over
 * earlier ones, so their order matters throughout.
 */
#include "ext/bwcc/chiselled_look.h"

#include <algorithm>
#include <array>
#include <optional>

#include "ext/bwcc/button_glyphs.h"
#include "user/controls/button_parts.h"
#include "user/controls/control_drawing.h"
#include "win16/dialog.h"
#include "win16/gdi_dc.h"
#include "win16/gdi_draw.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_text.h"

namespace platform::bwcc {

namespace {

constexpr int mark_size = 12;
// DT_VCENTER works only together with DT_SINGLELINE.
constexpr UINT single_line = DT_SINGLELINE | DT_VCENTER;

// Asked for on each call, so a changed system colour shows at the next paint.
COLORREF light() {
    return GetSysColor(COLOR_BTNHIGHLIGHT);
}
COLORREF shade() {
    return GetSysColor(COLOR_BTNSHADOW);
}

// The glyph, a small gap and the text, centred together; the text alone where they do not fit.
void draw_push_label(const ButtonFace& face, RECT label) {
    HDC dc = face.dc;
    std::optional<ButtonGlyph> glyph = glyph_for_id(GetDlgCtrlID(face.hwnd));
    if (glyph) {
        TEXTMETRIC metrics{};
        GetTextMetrics(dc, &metrics);
        // Three quarters as high as a capital, so "Cancel" and its cross fit a button 32 dialog
        // units wide in Helv 8.
        int capital = metrics.tmAscent - metrics.tmInternalLeading;
        // Rounded to the nearest: capital 10 gives 32 / 4 = 8, capital 9 gives 29 / 4 = 7. The gap
        // is 2 in both cases.
        int side = (3 * capital + 2) / 4;
        int gap = std::max(2, side / 4);
        // DT_CALCRECT draws nothing but overwrites its rectangle, so it works on a copy and label
        // keeps the room available.
        RECT extent = label;
        DrawText(dc, face.text.data(), static_cast<int>(face.text.size()), &extent,
                 single_line | DT_CALCRECT);
        int text_width = extent.right - extent.left;
        int room = label.right - label.left;
        int total = side + gap + text_width;
        if (total <= room) {
            // With room 60, text 30, side 8 and gap 2 the total is 40: the glyph starts 10 in and
            // the text 20 in, leaving 10 at the right.
            int left = label.left + (room - total) / 2;
            int text_top = label.top + (label.bottom - label.top - metrics.tmHeight) / 2;
            // Centres the glyph on the capitals, not on the whole text cell, whose top holds the
            // internal leading.
            int glyph_top = text_top + metrics.tmInternalLeading + (capital - side) / 2;
            draw_button_glyph(dc, *glyph, left, glyph_top, side, face.enabled);
            label.left = static_cast<int16_t>(left + side + gap);
            label.right = static_cast<int16_t>(label.left + text_width);
            draw_button_label(face, label, DT_LEFT | single_line);
            return;
        }
    }
    draw_button_label(face, label, DT_CENTER | single_line);
}

void draw_push(const ButtonFace& face) {
    HDC dc = face.dc;
    fill_with_color(dc, face.rect, GetSysColor(COLOR_BTNFACE));
    // Every button has a black outline; the default one a second ring inside it.
    RECT body = face.rect;
    // Each ring takes one pixel a side, so a default button's label has two pixels less in width
    // and height.
    int rings = face.kind == ButtonKind::DefaultPush ? 2 : 1;
    for (int ring = 0; ring < rings; ++ring) {
        frame_with_color(dc, body, GetSysColor(COLOR_WINDOWFRAME));
        body = inset(body, 1);
    }
    if (face.pressed) {
        draw_edges(dc, body, shade(), light(), 2);
    } else {
        draw_edges(dc, body, light(), shade(), 1);
        draw_edges(dc, inset(body, 1), light(), shade(), 1);
    }
    RECT label = inset(body, 2);
    // All four edges move, so the label keeps its size and follows the face down and to the right.
    if (face.pressed) {
        label.left = static_cast<int16_t>(label.left + 1);
        label.top = static_cast<int16_t>(label.top + 1);
        label.right = static_cast<int16_t>(label.right + 1);
        label.bottom = static_cast<int16_t>(label.bottom + 1);
    }
    SetTextColor(dc, GetSysColor(face.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // Without this the text would paint its own background box over the face.
    SetBkMode(dc, TRANSPARENT);
    draw_push_label(face, label);
}

void draw_tick(HDC dc, const RECT& box) {
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // The second pass repeats both strokes one pixel to the right. In a 12-pixel box at (0, 0) the
    // first pass runs (2, 5) to (5, 8), then (4, 8) to (10, 2).
    for (int thickness = 0; thickness < 2; ++thickness) {
        int x = box.left + 2 + thickness;
        int y = box.top + 5;
        draw_line(dc, x, y, x + 3, y + 3, ink);
        draw_line(dc, x + 2, y + 3, box.right - 2 + thickness, box.top + 2, ink);
    }
}

void draw_check_box(const ButtonFace& face, const RECT& box) {
    fill_with_color(face.dc, box, GetSysColor(face.pressed ? COLOR_BTNSHADOW : COLOR_BTNFACE));
    draw_edges(face.dc, box, shade(), light(), 1);
    // Check states other than BST_CHECKED leave the box without a tick.
    if (face.check == BST_CHECKED) {
        draw_tick(face.dc, box);
    }
}

void draw_diamond(HDC dc, const RECT& box, COLORREF fill, COLORREF outline) {
    // A 12-pixel box at (0, 0) gives the corners (6, 0), (12, 6), (6, 12) and (0, 6).
    int middle_x = (box.left + box.right) / 2;
    int middle_y = (box.top + box.bottom) / 2;
    std::array<POINT, 4> corners{POINT{static_cast<int16_t>(middle_x), box.top},
                                 POINT{box.right, static_cast<int16_t>(middle_y)},
                                 POINT{static_cast<int16_t>(middle_x), box.bottom},
                                 POINT{box.left, static_cast<int16_t>(middle_y)}};
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, outline);
    HGDIOBJ old_brush = SelectObject(dc, brush);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    Polygon(dc, corners.data(), static_cast<int>(corners.size()));
    // Brush and pen must both be deselected before they are deleted.
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void draw_radio(const ButtonFace& face, const RECT& box) {
    COLORREF inside = GetSysColor(face.pressed ? COLOR_BTNSHADOW : COLOR_BTNFACE);
    draw_diamond(face.dc, box, inside, shade());
    // The lower edges catch the light, so the diamond looks cut in.
    int middle_x = (box.left + box.right) / 2;
    int middle_y = (box.top + box.bottom) / 2;
    // Drawn after the diamond, so these lines replace its two lower outline strokes.
    draw_line(face.dc, box.right, middle_y, middle_x, box.bottom, light());
    draw_line(face.dc, middle_x, box.bottom, box.left, middle_y, light());
    if (face.check == BST_CHECKED) {
        COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
        // Inset by 3, a box of 12 leaves a diamond 6 across; one colour for fill and outline makes
        // it solid.
        draw_diamond(face.dc, inset(box, 3), ink, ink);
    }
}

void draw_marked(const ButtonFace& face) {
    // Without an answer from the parent the face behind the label is the library's grey, the
    // face its dialogs paint when their procedure chooses no brush.
    fill_control_background(face.hwnd, face.dc, CTLCOLOR_BTN, face.rect, COLOR_BTNFACE);
    // Mark and text come after the fill, which would otherwise cover them.
    MarkLayout layout = lay_out_mark(face, mark_size);
    if (face.kind == ButtonKind::RadioButton || face.kind == ButtonKind::AutoRadioButton) {
        draw_radio(face, layout.mark);
    } else {
        draw_check_box(face, layout.mark);
    }
    SetTextColor(face.dc, GetSysColor(face.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // Text standing left of its mark is right-aligned, so that it ends next to the mark.
    draw_button_label(face, layout.text, (face.text_left ? DT_RIGHT : DT_LEFT) | single_line);
}

}  // namespace

void ChiselledLook::draw(const ButtonFace& face) const {
    switch (face.kind) {
        case ButtonKind::Push:
        case ButtonKind::DefaultPush:
            draw_push(face);
            break;
        default:
            draw_marked(face);
            break;
    }
}

}  // namespace platform::bwcc
