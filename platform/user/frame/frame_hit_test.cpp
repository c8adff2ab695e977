/*
 * Sorts a point into a hit code by testing the window's parts in a fixed order: outside, icon,
 * client area, sizing edge, caption, and whatever is left as border. The rectangles come from
 * frame_layout, so the answers match what is painted. Each test relies on the earlier ones having
 * failed.
 */
#include "user/frame/frame_hit_test.h"

#include "win16/input.h"

namespace platform {

namespace {

// Which edge of a sizing frame, by band: left or right (or neither), top or bottom (or neither).
LRESULT sizing_edge(const FrameLayout& layout, POINT point) {
    const RECT& outer = layout.outer;
    // A corner's reach is counted from the outer edge. With a caption of 20 and a frame of 4 it is
    // 24, so in a wide window (10, 2) answers top left and (30, 2) answers top.
    const int corner_x = system_metric(SM_CYCAPTION) + layout.thickness_x;
    const int corner_y = system_metric(SM_CYCAPTION) + layout.thickness_y;
    const bool on_left = point.x < outer.left + layout.thickness_x;
    const bool on_right = point.x >= outer.right - layout.thickness_x;
    const bool on_top = point.y < outer.top + layout.thickness_y;
    const bool on_bottom = point.y >= outer.bottom - layout.thickness_y;
    const bool near_left = point.x < outer.left + corner_x;
    const bool near_right = point.x >= outer.right - corner_x;
    const bool near_top = point.y < outer.top + corner_y;
    const bool near_bottom = point.y >= outer.bottom - corner_y;
    // Being near a corner counts only on a band that meets it; otherwise points inside the frame
    // would answer as corners too.
    const bool left = on_left || ((on_top || on_bottom) && near_left);
    const bool right = on_right || ((on_top || on_bottom) && near_right);
    const bool top = on_top || ((on_left || on_right) && near_top);
    const bool bottom = on_bottom || ((on_left || on_right) && near_bottom);
    // Top wins over bottom and left over right, which decides when a window is so small that its
    // bands overlap.
    if (top) {
        return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    }
    if (bottom) {
        return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    }
    return left ? HTLEFT : right ? HTRIGHT : HTNOWHERE;
}

LRESULT caption_part(const FrameLayout& layout, POINT point) {
    if (layout.system_box && contains_point(*layout.system_box, point)) {
        return HTSYSMENU;
    }
    if (layout.minimize_box && contains_point(*layout.minimize_box, point)) {
        return HTMINBUTTON;
    }
    if (layout.maximize_box && contains_point(*layout.maximize_box, point)) {
        return HTMAXBUTTON;
    }
    // The title and the caption's bottom line, which the boxes stop above, both end here.
    return HTCAPTION;
}

}  // namespace

LRESULT frame_hit_test(const Window& window, POINT point) {
    const FrameLayout layout = frame_layout(window);
    if (!contains_point(layout.outer, point)) {
        return HTNOWHERE;
    }
    // Must come before the client test: an icon's layout has a client area as large as the window.
    if (window.iconic()) {
        return HTCAPTION;
    }
    if (contains_point(layout.client, point)) {
        return HTCLIENT;
    }
    // A maximised window offers no sizing edges; its frame falls through to HTBORDER.
    if (layout.kind == FrameKind::Sizing && !window.zoomed()) {
        if (LRESULT edge = sizing_edge(layout, point); edge != HTNOWHERE) {
            return edge;
        }
    }
    if (layout.caption && contains_point(*layout.caption, point)) {
        return caption_part(layout, point);
    }
    return HTBORDER;
}

}  // namespace platform
