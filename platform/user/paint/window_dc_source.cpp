/*
 * Works out where a window may draw and obtains a context for it in one of two ways. get hands
 * client coordinates to the registered provider, while get_whole_window opens a screen context
 * through GdiObjects and places it in screen coordinates. Both cut the area to the parents' client
 * areas and pass the covering windows on separately. whole_window_dcs_ remembers the second kind,
 * so that release returns each context to where it came from.
 */
#include <algorithm>
#include <vector>

#include "gdi/dc/device_context.h"
#include "gdi/dc/window_dcs.h"
#include "gdi/objects/object_table.h"
#include "kernel/core/session.h"
#include "user/paint/covering_windows.h"
#include "user/paint/window_dc_provider.h"
#include "user/window/window_geometry.h"

namespace platform {

WindowDcSource::WindowDcSource(Session& session)
    : session_(session), provider_(&session.service<gdi::WindowDcs>()) {}

HDC WindowDcSource::get(HWND hwnd, const RECT& clip) {
    if (!provider_) {
        return HDC();
    }
    const WindowManager& windows = session_.service<WindowManager>();
    std::vector<RECT> covered;
    if (const Window* window = windows.find(hwnd)) {
        const POINT origin = client_origin(windows, *window);
        for (const RECT& cover : windows_covering(windows, *window)) {
            covered.push_back(offset(cover, -origin.x, -origin.y));
        }
    }
    return provider_->get(hwnd, within_parents(hwnd, clip), covered);
}

HDC WindowDcSource::get_whole_window(HWND hwnd) {
    const WindowManager& windows = session_.service<WindowManager>();
    const Window* window = windows.find(hwnd);
    if (!provider_ || !window) {
        return HDC();
    }
    const RECT outer = screen_rect(windows, *window);
    const POINT origin = client_origin(windows, *window);
    // within_parents works in client coordinates, so the outer edges are first made relative to
    // the client origin. With the outer left at 100 and the origin at 104, whole.left is -4, and
    // adding the origin back below gives 100 again.
    const RECT whole{static_cast<int16_t>(outer.left - origin.x),
                     static_cast<int16_t>(outer.top - origin.y),
                     static_cast<int16_t>(outer.right - origin.x),
                     static_cast<int16_t>(outer.bottom - origin.y)};
    const RECT visible = within_parents(hwnd, whole);
    auto& objects = session_.service<gdi::GdiObjects>();
    gdi::DeviceContext* context = objects.open_dc(gdi::DcKind::Screen);
    if (!context) {
        return HDC();
    }
    std::vector<gdi::Rect> covered;
    for (const RECT& cover : windows_covering(windows, *window)) {
        covered.push_back({cover.left, cover.top, cover.right, cover.bottom});
    }
    context->place_on_screen({outer.left, outer.top},
                             {origin.x + visible.left, origin.y + visible.top,
                              origin.x + visible.right, origin.y + visible.bottom},
                             covered);
    HDC dc(context->handle());
    whole_window_dcs_.push_back(dc);
    return dc;
}

bool WindowDcSource::release(HWND hwnd, HDC dc) {
    // A context found in this list came from get_whole_window; it is closed without consulting
    // hwnd or the provider, so this works even after the provider is unregistered.
    if (std::erase(whole_window_dcs_, dc) != 0) {
        return session_.service<gdi::GdiObjects>().close_dc(dc.value());
    }
    return provider_ && dc && provider_->release(hwnd, dc);
}

RECT WindowDcSource::within_parents(HWND hwnd, RECT clip) const {
    const WindowManager& windows = session_.service<WindowManager>();
    const Window* window = windows.find(hwnd);
    if (!window) {
        return clip;
    }
    const POINT origin = client_origin(windows, *window);
    for (HWND up = window->parent; up && up != windows.desktop();) {
        const Window* parent = windows.find(up);
        if (!parent) {
            break;
        }
        up = parent->parent;
        const POINT corner = client_origin(windows, *parent);
        const RECT area = client_area(*parent);
        // The parent's client origin as seen from this window's. With the parent at 100 and the
        // window at 120, dx is -20, and a parent area ending at 200 limits clip.right to 180.
        const int dx = corner.x - origin.x;
        const int dy = corner.y - origin.y;
        clip.left = static_cast<int16_t>(std::max<int>(clip.left, area.left + dx));
        clip.top = static_cast<int16_t>(std::max<int>(clip.top, area.top + dy));
        clip.right = static_cast<int16_t>(std::min<int>(clip.right, area.right + dx));
        clip.bottom = static_cast<int16_t>(std::min<int>(clip.bottom, area.bottom + dy));
    }
    // Where the parents leave nothing, the edges may have crossed; this collapses them to zero
    // size instead of returning a reversed rectangle.
    clip.right = std::max(clip.right, clip.left);
    clip.bottom = std::max(clip.bottom, clip.top);
    return clip;
}

}  // namespace platform
