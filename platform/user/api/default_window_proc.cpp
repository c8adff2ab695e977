/*
 * Supplies the behaviour a window gets for messages that reach DefWindowProc, which looks the
 * window up once and then answers from its fields or hands over to the frame, paint and move code.
 * Some messages lead to others: Alt+F4 posts WM_SYSCOMMAND, its SC_CLOSE sends WM_CLOSE, and that
 * destroys the window, so a program can step in at each stage. Unknown windows and messages
 * without a case give 0.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "user/api/user_services.h"
#include "user/desktop/desktop_log.h"
#include "user/desktop/move_loop.h"
#include "user/frame/nonclient_messages.h"
#include "user/paint/class_background.h"
#include "user/window/window_position.h"
#include "win16/icon.h"
#include "win16/input.h"
#include "win16/message.h"
#include "win16/paint.h"
#include "win16/window.h"

using namespace platform::user_api;

namespace {

LRESULT copy_text(const std::string& text, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) {
        return 0;
    }
    // The size includes the terminator: "Hello" with size 4 gives "Hel" and returns 3. Size 0 is
    // turned away above because size - 1u would wrap around.
    size_t count = std::min<size_t>(text.size(), size - 1u);
    std::memcpy(out, text.data(), count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

// Draws nothing, but the BeginPaint and EndPaint pair clears the update region. Without it the
// window would stay due for painting and WM_PAINT would keep coming.
void paint_and_validate(HWND hwnd) {
    PAINTSTRUCT paint;
    BeginPaint(hwnd, &paint);
    EndPaint(hwnd, &paint);
}

// The class icon is read now, not when the class was registered, so a program that swaps the
// class icon around this call changes what is drawn.
void paint_icon(HWND hwnd, const platform::Window& window) {
    HICON icon = window.window_class->icon;
    session().service<platform::DesktopLog>().add("icon " + platform::log_hex(icon.value()) +
                                                  " painted for window " +
                                                  platform::log_hex(hwnd.value()));
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    DrawIcon(dc, 0, 0, icon);
    EndPaint(hwnd, &paint);
}

// Alt+F4 asks the top-level window to close, when it has a system menu to close it with.
void close_on_alt_f4(HWND hwnd, WPARAM key, LPARAM flags) {
    // Bit 29 of a key message's lParam is set while Alt is down. WM_SYSKEYDOWN can also arrive
    // without it, so the message alone does not prove Alt.
    constexpr LPARAM alt_down = LPARAM{1} << 29;
    HWND top = windows().top_level_of(hwnd);
    const platform::Window* top_window = window(top);
    if (key == VK_F4 && (flags & alt_down) && top_window && (top_window->style & WS_SYSMENU)) {
        // Posted, not sent, so the key message is finished before closing begins.
        PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

LRESULT system_command(HWND hwnd, WPARAM command) {
    // The low four bits of a system command are not part of its identity: 0xF063 becomes 0xF060,
    // which is SC_CLOSE.
    switch (command & 0xFFF0) {
        case SC_CLOSE:
            return SendMessage(hwnd, WM_CLOSE, 0, 0);
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            return 0;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            return 0;
        case SC_MOVE:
        case SC_DRAGMOVE:
            platform::run_move_loop(session(), hwnd);
            return 0;
        case SC_TASKLIST:
            session().service<platform::DesktopLog>().add("task list opened");
            return 0;
        default:
            return 0;
    }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    platform::Window* target = window(hwnd);
    if (!target) {
        return 0;
    }
    switch (message) {
        case WM_NCCREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCT*>(lparam);
            target->text = create && create->lpszName ? create->lpszName : "";
            return TRUE;
        }
        case WM_SETTEXT:
            target->text = lparam ? reinterpret_cast<LPCSTR>(lparam) : "";
            // The text is stored first because the redraw is given only the window and has to find
            // the new title there.
            platform::redraw_caption(*target);
            return TRUE;
        case WM_GETTEXT:
            return copy_text(target->text, wparam, lparam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(target->text.size());
        case WM_CLOSE:
            // The window is destroyed here, so target must not be used after this call.
            DestroyWindow(hwnd);
            return 0;
        case WM_PAINT:
            paint_and_validate(hwnd);
            return 0;
        case WM_PAINTICON:
            paint_icon(hwnd, *target);
            return 0;
        case WM_ERASEBKGND:
            return platform::erase_with_class_brush(hwnd, HDC(wparam), *target);
        case WM_NCPAINT:
            platform::paint_nonclient(*target);
            return 0;
        case WM_NCACTIVATE:
            return platform::activate_caption(*target, wparam != 0);
        case WM_NCHITTEST:
            return platform::hit_test_nonclient(*target, lparam);
        case WM_NCLBUTTONDOWN:
            platform::press_nonclient(hwnd, *target, wparam, lparam);
            return 0;
        case WM_NCLBUTTONDBLCLK:
            platform::double_click_nonclient(hwnd, *target, wparam);
            return 0;
        case WM_SYSKEYDOWN:
            close_on_alt_f4(hwnd, wparam, lparam);
            return 0;
        case WM_ACTIVATE:
            // A nonzero high word means the window is minimized, and such a window does not take
            // the focus when activated.
            if (wparam != WA_INACTIVE && HIWORD(lparam) == 0) {
                SetFocus(hwnd);
            }
            return 0;
        case WM_WINDOWPOSCHANGED:
            if (lparam) {
                // This runs only when the message gets here, so a program that handles
                // WM_WINDOWPOSCHANGED without passing it on also skips the placement notices.
                platform::notify_placement(session(), *reinterpret_cast<const WINDOWPOS*>(lparam));
            }
            return 0;
        // TRUE means consent. OpenIcon, for one, gives up on a 0 answer, so these two cannot fall
        // through to the default.
        case WM_QUERYOPEN:
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_SYSCOMMAND:
            return system_command(hwnd, wparam);
        default:
            return 0;
    }
}
