/*
 * Paints the whole client area of a message box from its record, its layout and its current look,
 * keeping no state of its own. The background goes first, then icon, text and buttons over it.
 * Text is drawn with the font and format flags the layout was measured with, so lines break where
 * the layout expects.
 */
#include "user/message_box/box_painting.h"

#include "win16/gdi_dc.h"
#include "win16/gdi_draw.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_syscolors.h"
#include "win16/gdi_text.h"
#include "win16/icon.h"
#include "win16/message_box.h"

namespace platform {

namespace {

void fill(HDC hdc, const RECT& rect, int color) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(color));
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

// FrameRect draws a border one unit wide, so a thicker frame is drawn as nested ones, each a unit
// further in. The rectangle is a copy, and the caller's stays unchanged.
void frame(HDC hdc, RECT rect, int color, int thickness) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(color));
    for (int i = 0; i < thickness; ++i) {
        FrameRect(hdc, &rect, brush);
        rect = {int16_t(rect.left + 1), int16_t(rect.top + 1), int16_t(rect.right - 1),
                int16_t(rect.bottom - 1)};
    }
    DeleteObject(brush);
}

LPCSTR icon_of(UINT style) {
    switch (style & MB_ICONMASK) {
        case MB_ICONHAND:
            return IDI_HAND;
        case MB_ICONQUESTION:
            return IDI_QUESTION;
        case MB_ICONEXCLAMATION:
            return IDI_EXCLAMATION;
        // Reached for MB_ICONASTERISK too; a style with no icon bits gets no icon position from
        // the layout and does not come here.
        default:
            return IDI_ASTERISK;
    }
}

void draw_text(HDC hdc, const std::string& text, RECT rect, int color, UINT format) {
    SetTextColor(hdc, GetSysColor(color));
    DrawText(hdc, text.c_str(), -1, &rect, format);
}

void paint_button(HDC hdc, const BoxButton& button, bool focused, bool pressed) {
    fill(hdc, button.rect, COLOR_BTNFACE);
    frame(hdc, button.rect, COLOR_WINDOWFRAME, focused ? 2 : 1);
    draw_text(hdc, box_button_text(button.id), button.rect, COLOR_BTNTEXT,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // Inverting comes last so that it flips face and label together. The inset of 2 leaves even
    // the focused button's double frame as it was.
    if (pressed) {
        RECT inside{int16_t(button.rect.left + 2), int16_t(button.rect.top + 2),
                    int16_t(button.rect.right - 2), int16_t(button.rect.bottom - 2)};
        InvertRect(hdc, &inside);
    }
}

}  // namespace

void paint_message_box(HDC hdc, const MessageBoxRecord& box, const BoxLayout& layout,
                       const BoxLook& look) {
    const RECT whole{0, 0, int16_t(layout.width), int16_t(layout.height)};
    // Filling everything here is what lets the input code invalidate without asking for an erase.
    fill(hdc, whole, COLOR_WINDOW);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    // Without this, text would be drawn on blocks of the background colour, which would show on
    // the button faces.
    SetBkMode(hdc, TRANSPARENT);
    if (layout.icon) {
        DrawIcon(hdc, layout.icon->x, layout.icon->y, LoadIcon(HINSTANCE(), icon_of(box.style)));
    }
    draw_text(hdc, box.text, layout.text, COLOR_WINDOWTEXT, DT_WORDBREAK | DT_NOPREFIX);
    for (size_t i = 0; i < layout.buttons.size(); ++i) {
        // An empty `pressed` compares unequal to every index, so no button is inverted while the
        // mouse holds none.
        paint_button(hdc, layout.buttons[i], i == look.focus, look.pressed == i);
    }
}

}  // namespace platform
