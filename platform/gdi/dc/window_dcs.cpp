/*
 * Lends a window a screen context and takes it back: the client area's screen origin is found
 * first, because the clip and covering rectangles arrive relative to it and must be in screen
 * coordinates before the context is placed.
 */
#include "gdi/dc/window_dcs.h"

#include <vector>

#include "gdi/dc/device_context.h"
#include "gdi/objects/object_table.h"
#include "kernel/core/session.h"
#include "win16/window.h"

namespace platform::gdi {

WindowDcs::WindowDcs(Session& session) : objects_(session.service<GdiObjects>()) {}

namespace {

Rect on_screen(const RECT& rect, POINT origin) {
    return Rect{rect.left, rect.top, rect.right, rect.bottom}.offset(origin.x, origin.y);
}

}  // namespace

HDC WindowDcs::get(HWND hwnd, const RECT& clip, std::span<const RECT> covered) {
    POINT origin;
    ClientToScreen(hwnd, &origin);
    DeviceContext* dc = objects_.open_dc(DcKind::Screen);
    if (!dc) {
        return HDC();
    }
    std::vector<Rect> holes;
    for (const RECT& cover : covered) {
        holes.push_back(on_screen(cover, origin));
    }
    dc->place_on_screen({origin.x, origin.y}, on_screen(clip, origin), holes);
    return HDC(dc->handle());
}

bool WindowDcs::release(HWND, HDC dc) {
    // The kind is checked before closing, so the handle of a memory context gives false and that
    // context stays open.
    auto* context = objects_.find<DeviceContext>(dc.value(), HandleType::DeviceContext);
    return context && context->kind() == DcKind::Screen && objects_.close_dc(dc.value());
}

}  // namespace platform::gdi
