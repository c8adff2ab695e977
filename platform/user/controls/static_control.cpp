/*
 * The low four bits of the style pick the kind, and the kind decides whether the constructor loads
 * an icon, whether WM_CREATE resizes the window and which branch paint() takes. The icon handle is
 * the one field the class adds, loaded at construction and destroyed on WM_DESTROY. Text, style
 * and font are asked for again at each paint.
 */
#include "user/controls/static_control.h"

#include <charconv>
#include <string>

#include "user/controls/control_canvas.h"
#include "user/controls/control_drawing.h"
#include "win16/icon.h"
#include "win16/message.h"

namespace platform {

namespace {

// The colour a rectangle or frame kind is drawn in.
int shape_color(DWORD kind) {
    switch (kind) {
        case SS_BLACKRECT:
        case SS_BLACKFRAME:
            return COLOR_WINDOWFRAME;
        case SS_GRAYRECT:
        case SS_GRAYFRAME:
            return COLOR_BACKGROUND;
        default:
            return COLOR_WINDOW;
    }
}

bool is_filled_shape(DWORD kind) {
    // Relies on the black, grey and white constants being consecutive: 4 to 6 here, 7 to 9 for the
    // frames.
    return kind >= SS_BLACKRECT && kind <= SS_WHITERECT;
}

bool is_frame(DWORD kind) {
    return kind >= SS_BLACKFRAME && kind <= SS_WHITEFRAME;
}

UINT text_format(DWORD style) {
    DWORD kind = style & 0x0F;
    UINT format = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    // These two kinds stay on one line; both fall through to DT_LEFT above. SS_RIGHT with
    // SS_NOPREFIX gives DT_RIGHT, DT_WORDBREAK and DT_NOPREFIX.
    if (kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP) {
        format |= DT_SINGLELINE;
    } else {
        format |= DT_WORDBREAK;
    }
    return (style & SS_NOPREFIX) ? format | DT_NOPREFIX : format;
}

}  // namespace

StaticControl::StaticControl(HWND hwnd, const CREATESTRUCT& create) : Control(hwnd) {
    if ((static_cast<DWORD>(create.style) & 0x0F) == SS_ICON) {
        load_icon(create.lpszName);
    }
}

// The text names the icon, or gives its number as "#n".
void StaticControl::load_icon(LPCSTR name) {
    if (!name || !*name) {
        return;
    }
    HINSTANCE instance(GetWindowWord(hwnd(), GWW_HINSTANCE));
    if (name[0] == '#') {
        std::string_view digits(name + 1);
        WORD number = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole rest must be a number that fits a WORD: "#12" loads resource 12, while "#",
        // "#12a" and "#70000" load nothing and are not tried as names.
        if (error == std::errc() && end == digits.data() + digits.size()) {
            icon_ = LoadIcon(instance, MAKEINTRESOURCE(number));
        }
        return;
    }
    icon_ = LoadIcon(instance, name);
}

std::optional<LRESULT> StaticControl::on_message(UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_CREATE:
            if (kind() == SS_ICON) {
                SetWindowPos(hwnd(), HWND(), 0, 0, GetSystemMetrics(SM_CXICON),
                             GetSystemMetrics(SM_CYICON), SWP_NOMOVE | SWP_NOZORDER);
            }
            return 0;
        case WM_DESTROY:
            // A window that goes without messages leaves the icon to its task's leak report.
            if (icon_) {
                DestroyIcon(icon_);
            }
            return 0;
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            // Claims the erase as done, since paint() covers the whole client area itself.
            return TRUE;
        default:
            return std::nullopt;
    }
}

void StaticControl::paint() {
    ControlCanvas canvas(hwnd(), font(), ControlCanvas::Source::Paint);
    const RECT& client = canvas.client();
    DWORD shape = kind();
    // A filled kind covers the client area on its own, so it returns before the background fill
    // that frames, icons and text need.
    if (is_filled_shape(shape)) {
        fill_with_color(canvas.dc(), client, GetSysColor(shape_color(shape)));
        return;
    }
    fill_control_background(hwnd(), canvas.dc(), CTLCOLOR_STATIC, client, COLOR_WINDOW);
    if (is_frame(shape)) {
        frame_with_color(canvas.dc(), client, GetSysColor(shape_color(shape)));
    } else if (shape == SS_ICON) {
        if (icon_) {
            DrawIcon(canvas.dc(), 0, 0, icon_);
        }
    } else {
        paint_text(canvas.dc(), client);
    }
}

void StaticControl::paint_text(HDC dc, const RECT& client) {
    std::string label = text();
    RECT area = client;
    DrawText(dc, label.c_str(), static_cast<int>(label.size()), &area, text_format(style()));
}

}  // namespace platform
