/*
 * Computes a message box's client-area geometry from its text, caption, style and the font in the
 * given device context. Sizes are measured first, then the width is settled as the widest of three
 * demands, and last the icon, text and buttons get their rectangles. The button row is walked
 * twice, once for its total width and once to place it, and both walks must use the same widths
 * and gaps.
 */
#include "user/message_box/box_layout.h"

#include <algorithm>
#include <string>

#include "user/message_box/box_buttons.h"
#include "win16/gdi_text.h"
#include "win16/message_box.h"
#include "win16/window.h"

namespace platform {

namespace {

constexpr int margin = 12;
constexpr int max_text_width = 360;
constexpr int button_min_width = 64;
constexpr int button_height = 24;
constexpr int button_padding = 16;
constexpr int button_gap = 12;

int16_t at(int value) {
    return static_cast<int16_t>(value);
}

// DT_CALCRECT draws nothing and stores the needed size in the rectangle; as left and top are 0,
// right is the width and bottom the height.
RECT measure(HDC hdc, const std::string& text, UINT format) {
    RECT rect{0, 0, at(max_text_width), 0};
    DrawText(hdc, text.c_str(), -1, &rect, format | DT_CALCRECT);
    return rect;
}

int button_width(HDC hdc, int id) {
    RECT label = measure(hdc, box_button_text(id), DT_SINGLELINE);
    // A label 30 wide needs 46 and gets the minimum of 64; one 60 wide gets 76.
    return std::max(button_min_width, label.right + button_padding);
}

}  // namespace

std::string box_button_text(int id) {
    std::string label(button_label(id));
    // OK and Cancel answer to Enter and Esc; the others are chosen by their first letter.
    return id == IDOK || id == IDCANCEL ? label : "&" + label;
}

BoxLayout lay_out_message_box(const MessageBoxRecord& box, HDC hdc) {
    BoxLayout layout;
    const bool has_icon = (box.style & MB_ICONMASK) != 0;
    const int icon_size = GetSystemMetrics(SM_CXICON);
    // DT_NOPREFIX keeps an "&" in the program's text as a plain character; button labels are
    // measured without it, as theirs marks the letter.
    RECT text = measure(hdc, box.text, DT_WORDBREAK | DT_NOPREFIX);
    RECT caption = measure(hdc, box.shown_caption, DT_SINGLELINE | DT_NOPREFIX);

    int row_width = 0;
    for (int id : buttons_of(box.style)) {
        // The gap is added from the second button on: three buttons of 64 make 3 * 64 + 2 * 12 =
        // 216.
        row_width += button_width(hdc, id) + (row_width ? button_gap : 0);
    }
    const int text_left = has_icon ? icon_size + margin : 0;
    // The caption's text centred between the system menu box and a box's width on the right.
    const int caption_room = caption.right + 2 * GetSystemMetrics(SM_CXSIZE);
    // The margins are taken off the caption's demand because they are added back to the width
    // below.
    const int content_width =
        std::max({text_left + text.right, row_width, caption_room - 2 * margin});
    const int body_height = std::max(has_icon ? icon_size : 0, int(text.bottom));

    const int left = margin;
    const int top = margin;
    layout.width = content_width + 2 * margin;
    if (has_icon) {
        layout.icon = POINT{at(left), at(top)};
    }
    layout.text = {at(left + text_left), at(top), at(left + text_left + text.right),
                   at(top + text.bottom)};
    const int buttons_top = top + body_height + margin;
    // Centres the row in the full client width: 240 wide with a row of 140 starts at 50. The row
    // is never wider than the content, so it keeps the side margins.
    int x = (layout.width - row_width) / 2;
    for (int id : buttons_of(box.style)) {
        int width = button_width(hdc, id);
        layout.buttons.push_back(
            {id, {at(x), at(buttons_top), at(x + width), at(buttons_top + button_height)}});
        x += width + button_gap;
    }
    layout.height = buttons_top + button_height + margin;
    return layout;
}

}  // namespace platform
