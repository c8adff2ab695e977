/*
 * Keeps pending paint work on each Window, as an update region and a frame flag, and turns it into
 * messages. The invalidating calls record work and wake the window's task; update_now sends the
 * messages at once, and begin takes the update area over for drawing until end releases the
 * context.
 */
#include "user/paint/painter.h"

#include <vector>

#include "kernel/core/session.h"
#include "user/message/message_system.h"
#include "user/paint/window_dc_provider.h"
#include "user/window/window_geometry.h"
#include "win16/message.h"

namespace platform {

Painter::Painter(Session& session)
    : session_(session), windows_(session.service<WindowManager>()) {}

void Painter::invalidate(HWND hwnd, const RECT* area, bool erase) {
    Window* window = windows_.find(hwnd);
    if (!window || hwnd == windows_.desktop()) {
        return;
    }
    RECT client = client_area(*window);
    // An area wholly outside the client rectangle adds nothing, but the task is still woken if
    // earlier work is pending.
    window->update.add(area ? intersection(*area, client) : client, erase);
    if (!window->update.empty()) {
        session_.service<MessageSystem>().wake(window->task);
    }
}

void Painter::validate(HWND hwnd, const RECT* area) {
    Window* window = windows_.find(hwnd);
    if (!window) {
        return;
    }
    if (area) {
        window->update.remove(*area);
    } else {
        window->update.clear();
    }
}

void Painter::invalidate_frame(HWND hwnd) {
    Window* window = windows_.find(hwnd);
    if (!window || hwnd == windows_.desktop() || window->iconic()) {
        return;
    }
    window->frame_invalid = true;
    session_.service<MessageSystem>().wake(window->task);
}

void Painter::invalidate_tree(HWND hwnd) {
    invalidate_frame(hwnd);
    invalidate(hwnd, nullptr, true);
    if (const Window* window = windows_.find(hwnd)) {
        for (HWND child : std::vector<HWND>(window->children)) {
            invalidate_tree(child);
        }
    }
}

void Painter::paint_frame(HWND hwnd) {
    Window* window = windows_.find(hwnd);
    if (!window || !window->frame_invalid) {
        return;
    }
    // Cleared before the send, so that a paint_frame call made while WM_NCPAINT is handled does
    // not send it again. A hidden window loses the flag without a message.
    window->frame_invalid = false;
    if (window->visible()) {
        session_.service<MessageSystem>().send(hwnd, WM_NCPAINT, 1, 0);
    }
}

void Painter::update_now(HWND hwnd) {
    paint_frame(hwnd);
    // Looked up only after paint_frame, because the WM_NCPAINT handler may have destroyed the
    // window.
    Window* window = windows_.find(hwnd);
    if (window && window->visible() && !window->update.empty()) {
        UINT message = window->iconic() && window->window_class->icon ? WM_PAINTICON : WM_PAINT;
        session_.service<MessageSystem>().send(hwnd, message, 0, 0);
    }
}

// The background is erased here when the update asked for it: WM_ERASEBKGND goes to the window,
// and fErase tells the caller whether that left the erasing to it.
HDC Painter::begin(HWND hwnd, PAINTSTRUCT& paint) {
    paint = PAINTSTRUCT();
    paint_frame(hwnd);
    Window* window = windows_.find(hwnd);
    if (!window) {
        return HDC();
    }
    paint.rcPaint = window->update.empty() ? RECT{} : window->update.bounds();
    bool erase = window->update.needs_erase();
    // The bounds and the erase flag are read first because clear resets both. Clearing before
    // WM_ERASEBKGND is sent means that anything its handler invalidates starts a new update area
    // instead of being wiped out.
    window->update.clear();
    paint.hdc = session_.service<WindowDcSource>().get(hwnd, paint.rcPaint);
    if (erase) {
        LRESULT erased = session_.service<MessageSystem>().send(
            hwnd, WM_ERASEBKGND, static_cast<WPARAM>(paint.hdc.value()), 0);
        paint.fErase = erased ? FALSE : TRUE;
    }
    return paint.hdc;
}

void Painter::end(HWND hwnd, const PAINTSTRUCT& paint) {
    session_.service<WindowDcSource>().release(hwnd, paint.hdc);
}

}  // namespace platform
