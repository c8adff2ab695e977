#include "gdi/dc/window_dcs.h"

#include "gdi/dc/device_context.h"
#include "gdi/objects/object_table.h"
#include "kernel/core/session.h"
#include "win16/window.h"

namespace platform::gdi {

WindowDcs::WindowDcs(Session& session) : objects_(session.service<GdiObjects>()) {}

HDC WindowDcs::get(HWND hwnd, const RECT& clip) {
    POINT origin;
    ClientToScreen(hwnd, &origin);
    DeviceContext* dc = objects_.open_dc(DcKind::Screen);
    if (!dc) {
        return HDC();
    }
    dc->place_on_screen({origin.x, origin.y}, {origin.x + clip.left, origin.y + clip.top,
                                               origin.x + clip.right, origin.y + clip.bottom});
    return HDC(dc->handle());
}

bool WindowDcs::release(HWND, HDC dc) {
    auto* context = objects_.find<DeviceContext>(dc.value(), HandleType::DeviceContext);
    return context && context->kind() == DcKind::Screen && objects_.close_dc(dc.value());
}

}  // namespace platform::gdi
