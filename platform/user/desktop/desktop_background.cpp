/*
 * Fills the uncovered parts of an area with the desktop colour, by cutting each visible top-level
 * window's rectangle out of it and painting what remains.
 */
#include "user/desktop/desktop_background.h"

#include <vector>

#include "kernel/core/session.h"
#include "user/paint/update_region.h"
#include "user/window/window_geometry.h"
#include "win16/gdi_draw.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_syscolors.h"
#include "win16/paint.h"

namespace platform {

namespace {

// The pieces of the area that no visible top-level window covers.
std::vector<RECT> bare_parts(const WindowManager& windows, const RECT& area) {
    // Starts with the whole area and cuts every piece by one window at a time. With an area of 0
    // to 100 both ways, a window over its left half leaves the piece from x 50 to 100. The order
    // of the windows does not matter, since all are subtracted.
    std::vector<RECT> bare{area};
    for (HWND hwnd : windows.top_level()) {
        const Window* window = windows.find(hwnd);
        if (!window || !window->visible()) {
            continue;
        }
        const RECT covered = screen_rect(windows, *window);
        std::vector<RECT> left;
        for (const RECT& piece : bare) {
            std::ranges::copy(difference(piece, covered), std::back_inserter(left));
        }
        bare = std::move(left);
    }
    return bare;
}

}  // namespace

void paint_desktop_background(Session& session, const RECT& area) {
    const std::vector<RECT> bare = bare_parts(session.service<WindowManager>(), area);
    // Fully covered: no screen DC or brush is needed.
    if (bare.empty()) {
        return;
    }
    HDC screen = GetDC(HWND());
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
    for (const RECT& piece : bare) {
        FillRect(screen, &piece, brush);
    }
    DeleteObject(brush);
    ReleaseDC(HWND(), screen);
}

}  // namespace platform
