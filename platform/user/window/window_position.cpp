/*
 * Applies a change of a window's place, stacking or visibility in a fixed order. set_window_pos
 * fills in a WINDOWPOS and hands it to change_window_pos, which marks what stays the same, lets
 * the window's procedure edit the structure, marks again, stores the result, invalidates, reports
 * and passes activation on. The flags of that one WINDOWPOS steer the later steps, so they have to
 * be settled before the window is touched. notify_placement turns a reported change into WM_MOVE
 * and WM_SIZE. Sending a message can run code that destroys the window, so pointers are looked up
 * again afterwards.
 */
#include "user/window/window_position.h"

#include <algorithm>
#include <vector>

#include "kernel/core/session.h"
#include "user/input/input_focus.h"
#include "user/message/message_system.h"
#include "user/paint/exposure.h"
#include "user/paint/painter.h"
#include "user/window/window_geometry.h"
#include "win16/message.h"

namespace platform {

namespace {

constexpr UINT no_change = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;

// Sets the flags of what `pos` would leave as it is, so that the window and its procedure see
// what really changes.
void mark_unchanged(const WindowManager& windows, const Window& window, WINDOWPOS& pos,
                    bool state_changed) {
    // Flags are added here and not taken away: a procedure that writes a new x but leaves
    // SWP_NOMOVE set gets no move, because apply_rect goes by the flag.
    if (!state_changed && pos.x == window.rect.left && pos.y == window.rect.top) {
        pos.flags |= SWP_NOMOVE;
    }
    if (!state_changed && pos.cx == window.rect.right - window.rect.left &&
        pos.cy == window.rect.bottom - window.rect.top) {
        pos.flags |= SWP_NOSIZE;
    }
    if (windows.is_placed_after(window.handle, pos.hwndInsertAfter)) {
        pos.flags |= SWP_NOZORDER;
    }
    // At most one of the two requests is left. With both set, a visible window is hidden and a
    // hidden one shown.
    if (window.visible()) {
        pos.flags &= ~SWP_SHOWWINDOW;
    } else {
        pos.flags &= ~SWP_HIDEWINDOW;
    }
}

bool changes_anything(const WINDOWPOS& pos) {
    // One missing flag of the three is enough. With all three set, SWP_NOREDRAW beside them
    // reports nothing, while SWP_FRAMECHANGED does.
    return (pos.flags & no_change) != no_change ||
           (pos.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) != 0;
}

// Fills in the current place for what the flags leave alone, so that a procedure reading the
// WINDOWPOS sees where the window will be.
WINDOWPOS requested(const Window& window, HWND insert_after, int x, int y, int width, int height,
                    UINT flags) {
    WINDOWPOS pos;
    pos.hwnd = window.handle;
    pos.hwndInsertAfter = insert_after;
    pos.flags = flags;
    bool move = !(flags & SWP_NOMOVE);
    bool size = !(flags & SWP_NOSIZE);
    pos.x = move ? static_cast<int16_t>(x) : window.rect.left;
    pos.y = move ? static_cast<int16_t>(y) : window.rect.top;
    // A negative size becomes 0 before the narrowing, but a large one can turn negative in it:
    // 40000 becomes -25536, which apply_rect takes as 0.
    pos.cx = size ? static_cast<int16_t>(std::max(width, 0))
                  : static_cast<int16_t>(window.rect.right - window.rect.left);
    pos.cy = size ? static_cast<int16_t>(std::max(height, 0))
                  : static_cast<int16_t>(window.rect.bottom - window.rect.top);
    return pos;
}

void apply_rect(Window& window, const WINDOWPOS& pos) {
    RECT rect = window.rect;
    if (!(pos.flags & SWP_NOMOVE)) {
        // The move carries the old size along, and a new size is then measured from the new
        // corner: {10, 10, 110, 60} moved to 30, 20 is {30, 20, 130, 70}, and sized to 50 x 40 it
        // ends as {30, 20, 80, 60}.
        rect = {pos.x, pos.y, static_cast<int16_t>(pos.x + (rect.right - rect.left)),
                static_cast<int16_t>(pos.y + (rect.bottom - rect.top))};
    }
    if (!(pos.flags & SWP_NOSIZE)) {
        // Clamped here too, since the procedure can write a negative size into the WINDOWPOS.
        rect.right = static_cast<int16_t>(rect.left + std::max<int>(pos.cx, 0));
        rect.bottom = static_cast<int16_t>(rect.top + std::max<int>(pos.cy, 0));
    }
    window.rect = rect;
    // normal_rect is left alone while the window is iconic or zoomed, so it still holds the
    // rectangle of its normal state.
    if (window.iconic()) {
        window.icon_position = POINT{rect.left, rect.top};
    } else if (!window.zoomed()) {
        window.normal_rect = rect;
    }
}

// What the window covered before and covers no longer, in screen coordinates, is painted again
// by what lies beneath.
void expose_old_place(Session& session, const Window& window, const RECT& old_rect) {
    const WindowManager& windows = session.service<WindowManager>();
    // Window rectangles count from the parent's client area; without a parent the origin stays 0,
    // 0.
    POINT origin{};
    if (const Window* parent = windows.find(window.parent)) {
        origin = client_origin(windows, *parent);
    }
    const RECT old_place = offset(old_rect, origin.x, origin.y);
    // screen_rect has to see the new rectangle, so this runs after apply_rect. A window moved 20
    // to the right uncovers a strip 20 wide; a hidden one gives up its whole old place.
    std::vector<RECT> uncovered = window.visible()
                                      ? difference(old_place, screen_rect(windows, window))
                                      : std::vector<RECT>{old_place};
    expose(session, part_of_place(windows, window, std::move(uncovered)));
}

// A window that appears, moves, changes size or changes state repaints, frame and children
// included, since nothing of it is carried to its new place on the screen; a changed frame
// repaints alone. Where a visible window was hidden, moved, resized or changed state, what lay
// beneath the part it left repaints.
void invalidate(Session& session, const Window& window, const WINDOWPOS& pos, bool was_visible,
                RECT old_rect, bool state_changed) {
    if (pos.flags & SWP_NOREDRAW) {
        return;
    }
    Painter& painter = session.service<Painter>();
    // True when either flag is missing. Restacking alone does not count and invalidates nothing
    // here.
    bool placed = (pos.flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE);
    if (window.visible() && (!was_visible || placed || state_changed)) {
        painter.invalidate_tree(window.handle);
    } else if (window.visible() && (pos.flags & SWP_FRAMECHANGED)) {
        painter.invalidate_frame(window.handle);
    }
    if (was_visible && (!window.visible() || placed || state_changed)) {
        expose_old_place(session, window, old_rect);
    }
}

}  // namespace

bool change_window_pos(Session& session, WINDOWPOS pos, bool state_changed) {
    WindowManager& windows = session.service<WindowManager>();
    HWND hwnd = pos.hwnd;
    const Window* window = windows.find(hwnd);
    if (!window || hwnd == windows.desktop()) {
        return false;
    }
    mark_unchanged(windows, *window, pos, state_changed);
    MessageSystem& messages = session.service<MessageSystem>();
    // The procedure gets the address of this local copy, so what it writes there is what the steps
    // below apply.
    messages.send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    Window* changing = windows.find(hwnd);
    if (!changing) {
        return false;
    }
    // The procedure may have overwritten the handle, and the flags must be worked out again for
    // the values it left.
    pos.hwnd = hwnd;
    mark_unchanged(windows, *changing, pos, state_changed);
    // Taken before anything is applied, for invalidate to compare with the new state.
    bool was_visible = changing->visible();
    RECT old_rect = changing->rect;
    apply_rect(*changing, pos);
    if (!(pos.flags & SWP_NOZORDER)) {
        windows.place_after(hwnd, pos.hwndInsertAfter);
    }
    if (pos.flags & SWP_SHOWWINDOW) {
        changing->style |= WS_VISIBLE;
    } else if (pos.flags & SWP_HIDEWINDOW) {
        changing->style &= ~WS_VISIBLE;
    }
    invalidate(session, *changing, pos, was_visible, old_rect, state_changed);
    if (changes_anything(pos)) {
        messages.send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    // A hidden window hands activation on once it has heard about its own change.
    InputFocus& focus = session.service<InputFocus>();
    // mark_unchanged drops SWP_HIDEWINDOW for a window already hidden, so such a request leaves
    // activation alone. The handle is used here, as the window may be gone after the message.
    if ((pos.flags & SWP_HIDEWINDOW) && focus.active() == hwnd) {
        focus.activate_next(hwnd);
    }
    return true;
}

bool set_window_pos(Session& session, HWND hwnd, HWND insert_after, int x, int y, int width,
                    int height, UINT flags) {
    const Window* window = session.service<WindowManager>().find(hwnd);
    if (!window) {
        return false;
    }
    return change_window_pos(session, requested(*window, insert_after, x, y, width, height, flags),
                             false);
}

void notify_placement(Session& session, const WINDOWPOS& pos) {
    WindowManager& windows = session.service<WindowManager>();
    MessageSystem& messages = session.service<MessageSystem>();
    const Window* window = windows.find(pos.hwnd);
    if (window && !(pos.flags & SWP_NOMOVE)) {
        // WM_MOVE gives the client area's corner relative to the parent's client area. A negative
        // coordinate travels as a WORD, -5 as 65531.
        POINT origin = client_origin(windows, *window);
        POINT parent_origin{};
        if (const Window* parent = windows.find(window->parent)) {
            parent_origin = client_origin(windows, *parent);
        }
        messages.send(pos.hwnd, WM_MOVE, 0,
                      MAKELPARAM(static_cast<WORD>(origin.x - parent_origin.x),
                                 static_cast<WORD>(origin.y - parent_origin.y)));
    }
    window = windows.find(pos.hwnd);
    if (window && !(pos.flags & SWP_NOSIZE)) {
        RECT client = client_area(*window);
        // Iconic is tested first, so a window that is also zoomed is reported as minimised.
        WPARAM kind = window->iconic()   ? SIZE_MINIMIZED
                      : window->zoomed() ? SIZE_MAXIMIZED
                                         : SIZE_RESTORED;
        messages.send(
            pos.hwnd, WM_SIZE, kind,
            MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    }
}

}  // namespace platform
