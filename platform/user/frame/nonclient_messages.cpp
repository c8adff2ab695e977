/*
 * Carries out the default handling of frame messages. Painting goes through draw, which checks
 * visibility, computes a fresh layout and hands a window context to the chosen painter. Mouse
 * handling goes the other way: a screen point becomes a hit code, and a press or double click with
 * that code is sent back to the window as WM_SYSCOMMAND, so its own procedure sees the command
 * first.
 */
#include "user/frame/nonclient_messages.h"

#include "kernel/core/session.h"
#include "user/desktop/move_loop.h"
#include "user/frame/frame_hit_test.h"
#include "user/frame/frame_painter.h"
#include "user/window/window_geometry.h"
#include "win16/input.h"
#include "win16/message.h"
#include "win16/paint.h"

namespace platform {

namespace {

using FramePart = void (*)(HDC, const FrameLayout&, const FrameLook&);

// Only what is on the screen is drawn: the window and all its parents visible, and not an icon,
// which paints itself. A window without frame or caption has nothing to draw.
void draw(const Window& window, FramePart part) {
    if (window.iconic() || !IsWindowVisible(window.handle)) {
        return;
    }
    const FrameLayout layout = frame_layout(window);
    // Leaving here saves fetching a context that nothing would be drawn in.
    if (layout.kind == FrameKind::None && !layout.caption) {
        return;
    }
    HDC dc = GetWindowDC(window.handle);
    if (!dc) {
        return;
    }
    // The look only refers to the window's text, so it must not outlive this call.
    part(dc, layout, FrameLook{window.text, window.caption_active, window.zoomed()});
    ReleaseDC(window.handle, dc);
}

// The same box and the same double click serve both ways; the window's present state picks the
// command.
WPARAM maximize_or_restore(const Window& window) {
    return window.zoomed() ? SC_RESTORE : SC_MAXIMIZE;
}

}  // namespace

void paint_nonclient(const Window& window) {
    draw(window, paint_frame);
}

LRESULT activate_caption(Window& window, bool active) {
    // Stored before drawing, since draw reads it, and stored even for a hidden window, so that
    // later painting shows the right state.
    window.caption_active = active;
    draw(window, paint_frame);
    return TRUE;
}

void redraw_caption(const Window& window) {
    draw(window, paint_caption);
}

LRESULT hit_test_nonclient(const Window& window, LPARAM screen_point) {
    const RECT outer = screen_rect(Session::current().service<WindowManager>(), window);
    // The halves are made signed first: a window partly off the left of the screen has negative
    // coordinates, and 0xFFFE must read as −2. A point at (110, 55) on a window at (100, 50)
    // becomes (10, 5).
    const POINT point{static_cast<int16_t>(static_cast<int16_t>(LOWORD(screen_point)) - outer.left),
                      static_cast<int16_t>(static_cast<int16_t>(HIWORD(screen_point)) - outer.top)};
    return frame_hit_test(window, point);
}

void press_nonclient(HWND hwnd, const Window& window, WPARAM hit, LPARAM screen_point) {
    switch (static_cast<LRESULT>(hit)) {
        case HTCAPTION:
            SendMessage(hwnd, WM_SYSCOMMAND, SC_DRAGMOVE, screen_point);
            break;
        case HTMINBUTTON:
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, screen_point);
            break;
        case HTMAXBUTTON:
            SendMessage(hwnd, WM_SYSCOMMAND, maximize_or_restore(window), screen_point);
            break;
        // Other hits, the system box and sizing edges among them, send nothing from here.
        default:
            break;
    }
}

void double_click_nonclient(HWND hwnd, const Window& window, WPARAM hit) {
    // A double click on the caption without a maximise box does nothing.
    if (static_cast<LRESULT>(hit) == HTSYSMENU) {
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (static_cast<LRESULT>(hit) == HTCAPTION && (window.style & WS_MAXIMIZEBOX)) {
        SendMessage(hwnd, WM_SYSCOMMAND, maximize_or_restore(window), 0);
    }
}

}  // namespace platform
