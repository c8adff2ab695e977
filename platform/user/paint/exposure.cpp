/*
 * Turns an area that a window gives up into repaint work for what lay under it. The Uncovering is
 * captured while the window is still in its parent's child list, and expose later looks each
 * recorded handle up again, so windows gone in between are skipped. Areas stay in screen
 * coordinates through the recursion and become client coordinates only when handed to Painter.
 */
#include "user/paint/exposure.h"

#include <algorithm>

#include "kernel/core/session.h"
#include "user/desktop/desktop_background.h"
#include "user/paint/painter.h"
#include "user/window/window_geometry.h"

namespace platform {

namespace {

RECT client_on_screen(const WindowManager& windows, const Window& window) {
    const POINT origin = client_origin(windows, window);
    return offset(client_area(window), origin.x, origin.y);
}

// The window's part of the area needs painting again, and so do its children's parts.
void invalidate_within(Session& session, const Window& window, const RECT& area) {
    const WindowManager& windows = session.service<WindowManager>();
    const RECT covered = intersection(area, screen_rect(windows, window));
    if (!window.visible() || is_empty(covered)) {
        return;
    }
    Painter& painter = session.service<Painter>();
    const RECT client = client_on_screen(windows, window);
    // Whatever part of the covered area lies outside the client rectangle is on the frame, so the
    // frame must be painted too.
    if (!contains(client, covered)) {
        painter.invalidate_frame(window.handle);
    }
    // If the area touches only the frame, this rectangle misses the client area and
    // Painter::invalidate adds nothing for it.
    const RECT inside = offset(covered, -client.left, -client.top);
    painter.invalidate(window.handle, &inside, true);
    if (window.iconic()) {
        return;
    }
    // Children receive the area already cut to this window, so a child reaching past its parent is
    // not invalidated out there.
    for (HWND child : std::vector<HWND>(window.children)) {
        if (const Window* found = windows.find(child)) {
            invalidate_within(session, *found, covered);
        }
    }
}

}  // namespace

Uncovering part_of_place(const WindowManager& windows, const Window& window,
                         std::vector<RECT> areas) {
    Uncovering uncovering{window.parent, {}, std::move(areas)};
    if (const Window* parent = windows.find(window.parent)) {
        auto self = std::ranges::find(parent->children, window.handle);
        // With children {A, B, C} and B as the window, beneath becomes {C}; a window not in the
        // list leaves it empty.
        if (self != parent->children.end()) {
            uncovering.beneath.assign(self + 1, parent->children.end());
        }
    }
    return uncovering;
}

Uncovering place_of(const WindowManager& windows, const Window& window) {
    if (!window.visible()) {
        return part_of_place(windows, window, {});
    }
    return part_of_place(windows, window, {screen_rect(windows, window)});
}

void expose(Session& session, const Uncovering& uncovering) {
    const WindowManager& windows = session.service<WindowManager>();
    const Window* host = windows.find(uncovering.parent);
    if (!host || host->destroying) {
        return;
    }
    // A parent that does not clip its children paints over them all, so they all paint again.
    const bool desktop = uncovering.parent == windows.desktop();
    const std::vector<HWND>& repainting =
        desktop || (host->style & WS_CLIPCHILDREN) ? uncovering.beneath : host->children;
    for (const RECT& area : uncovering.areas) {
        for (HWND sibling : std::vector<HWND>(repainting)) {
            if (const Window* found = windows.find(sibling)) {
                invalidate_within(session, *found, area);
            }
        }
        // The desktop keeps no update area, as Painter::invalidate ignores its handle, so its
        // background is drawn here directly.
        if (desktop) {
            paint_desktop_background(session, area);
            continue;
        }
        const RECT client = client_on_screen(windows, *host);
        const RECT inside = offset(area, -client.left, -client.top);
        session.service<Painter>().invalidate(uncovering.parent, &inside, true);
    }
}

}  // namespace platform
