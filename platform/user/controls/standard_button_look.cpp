/*
 * Draws the standard buttons from a ButtonFace, which carries the device context, rectangle, kind,
 * text and state. StandardButtonLook::draw() picks one of three painters by kind: push buttons,
 * group boxes, and a mark with a label for the rest. Each painter works from back to front, since
 * later drawing covers earlier. No state is kept between calls, so a changed button is simply
 * drawn again.
 */
#include "user/controls/standard_button_look.h"

#include "user/controls/button_parts.h"
#include "user/controls/control_drawing.h"
#include "win16/gdi_dc.h"
#include "win16/gdi_draw.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_text.h"

namespace platform {

namespace {

constexpr int mark_size = 13;
// DrawText centres vertically only when DT_SINGLELINE is given as well, so the two flags go
// together.
constexpr UINT single_line = DT_SINGLELINE | DT_VCENTER;

void draw_push(const ButtonFace& face) {
    HDC dc = face.dc;
    fill_with_color(dc, face.rect, GetSysColor(COLOR_BTNFACE));
    int outline = face.kind == ButtonKind::DefaultPush ? 2 : 1;
    for (int i = 0; i < outline; ++i) {
        frame_with_color(dc, inset(face.rect, i), GetSysColor(COLOR_WINDOWFRAME));
    }
    // The edges and the label start inside the outline, so a default button, with its outline of 2
    // instead of 1, has one pixel less room on each side.
    RECT inner = inset(face.rect, outline);
    if (face.pressed) {
        draw_edges(dc, inner, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE), 1);
    } else {
        draw_edges(dc, inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), 2);
    }
    RECT label = inset(inner, 3);
    // A pressed button moves its label one pixel right and down, which together with the dark edge
    // makes the face look pushed in.
    if (face.pressed) {
        label = {static_cast<int16_t>(label.left + 1), static_cast<int16_t>(label.top + 1),
                 static_cast<int16_t>(label.right + 1), static_cast<int16_t>(label.bottom + 1)};
    }
    SetTextColor(dc, GetSysColor(face.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    draw_button_label(face, label, DT_CENTER | single_line);
}

void draw_check_mark(const ButtonFace& face, const RECT& box) {
    HDC dc = face.dc;
    fill_with_color(dc, box, GetSysColor(face.pressed ? COLOR_BTNFACE : COLOR_WINDOW));
    frame_with_color(dc, box, GetSysColor(COLOR_WINDOWFRAME));
    if (face.check == BST_CHECKED) {
        COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
        // The two strokes of the cross. In a 13-pixel box at 0 they run from (2, 2) to (11, 11)
        // and from (10, 2) to (1, 11).
        draw_line(dc, box.left + 2, box.top + 2, box.right - 2, box.bottom - 2, ink);
        draw_line(dc, box.right - 3, box.top + 2, box.left + 1, box.bottom - 2, ink);
    }
}

void draw_radio_mark(const ButtonFace& face, const RECT& box) {
    HDC dc = face.dc;
    HBRUSH fill = CreateSolidBrush(GetSysColor(face.pressed ? COLOR_BTNFACE : COLOR_WINDOW));
    HPEN outline = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
    HGDIOBJ old_brush = SelectObject(dc, fill);
    HGDIOBJ old_pen = SelectObject(dc, outline);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    if (face.check == BST_CHECKED) {
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        // An inset of 4 on each side leaves a dot 5 pixels wide in a 13-pixel box.
        RECT dot = inset(box, 4);
        Ellipse(dc, dot.left, dot.top, dot.right, dot.bottom);
    }
    // The first brush and pen go back before the deletes, because a GDI object must not be deleted
    // while it is selected into a device context. The black brush is a stock object and needs no
    // delete.
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(fill);
    DeleteObject(outline);
}

void draw_marked(const ButtonFace& face) {
    fill_control_background(face.hwnd, face.dc, CTLCOLOR_BTN, face.rect, COLOR_WINDOW);
    MarkLayout layout = lay_out_mark(face, mark_size);
    bool radio = face.kind == ButtonKind::RadioButton || face.kind == ButtonKind::AutoRadioButton;
    if (radio) {
        draw_radio_mark(face, layout.mark);
    } else {
        draw_check_mark(face, layout.mark);
    }
    // Text to the left of the mark is right-aligned so that it ends next to the mark.
    draw_button_label(face, layout.text, (face.text_left ? DT_RIGHT : DT_LEFT) | single_line);
}

void draw_group_box(const ButtonFace& face) {
    HDC dc = face.dc;
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    RECT frame = face.rect;
    // Lowers the top line by half the text height so that it runs through the middle of the
    // caption: with a height of 16 it lies 8 pixels down.
    frame.top = static_cast<int16_t>(frame.top + metrics.tmHeight / 2);
    frame_with_color(dc, frame, GetSysColor(COLOR_WINDOWFRAME));
    if (face.text.empty()) {
        return;
    }
    RECT label{static_cast<int16_t>(face.rect.left + 8), face.rect.top, face.rect.right,
               static_cast<int16_t>(face.rect.top + metrics.tmHeight)};
    // DT_CALCRECT draws nothing; it only fits the rectangle to the text, so that no more of the
    // frame is wiped out than the caption needs.
    DrawText(dc, face.text.data(), static_cast<int>(face.text.size()), &label,
             DT_SINGLELINE | DT_CALCRECT);
    // Leaves a gap of 2 pixels on both sides of the caption. A text 40 wide in a box at 0 spans 8
    // to 48, so the background covers the frame line from 6 to 50 and the text is then drawn from
    // 8 again.
    label.right = static_cast<int16_t>(label.right + 2);
    label.left = static_cast<int16_t>(label.left - 2);
    fill_control_background(face.hwnd, dc, CTLCOLOR_BTN, label, COLOR_WINDOW);
    RECT text_area = label;
    text_area.left = static_cast<int16_t>(text_area.left + 2);
    DrawText(dc, face.text.data(), static_cast<int>(face.text.size()), &text_area, DT_SINGLELINE);
}

}  // namespace

void StandardButtonLook::draw(const ButtonFace& face) const {
    switch (face.kind) {
        case ButtonKind::Push:
        case ButtonKind::DefaultPush:
            draw_push(face);
            break;
        case ButtonKind::GroupBox:
            draw_group_box(face);
            break;
        // Check boxes and radio buttons come here, along with any kind not named above.
        default:
            draw_marked(face);
            break;
    }
}

const ButtonFlavor& standard_button_flavor() {
    // Both objects are built on the first call and last until the program ends, so callers may
    // keep the reference. The look comes first because the flavor is made from it.
    static const StandardButtonLook look;
    static const ButtonFlavor flavor{look, standard_button_kind};
    return flavor;
}

}  // namespace platform
