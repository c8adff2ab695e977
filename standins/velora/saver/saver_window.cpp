/*
 * Opens a full-screen pop-up, gives it the focus and holds one device context for it until
 * destruction. The window procedure keeps the window from painting anything itself. The class is
 * registered for each window and removed with it, so the code relies on one SaverWindow at a time.
 */
#include "standins/velora/saver/saver_window.h"

namespace velora_host {

namespace {

constexpr const char* saver_class = "VeloraSaver";

}  // namespace

SaverWindow::SaverWindow() {
    WNDCLASS window_class{};
    window_class.lpfnWndProc = procedure;
    window_class.lpszClassName = saver_class;
    RegisterClass(&window_class);
    window_ =
        CreateWindow(saver_class, "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                     GetSystemMetrics(SM_CYSCREEN), HWND(), HMENU(), HINSTANCE(), nullptr);
    if (window_) {
        SetActiveWindow(window_);
        SetFocus(window_);
        dc_ = GetDC(window_);
    }
}

SaverWindow::~SaverWindow() {
    if (window_) {
        ReleaseDC(window_, dc_);
        DestroyWindow(window_);
    }
    // A class can be unregistered only once its windows are gone, hence after DestroyWindow.
    UnregisterClass(saver_class, HINSTANCE());
}

// Painting only validates: what the screen showed stays until the module draws over it.
LRESULT SaverWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        // TRUE reports the background as erased, so nothing is filled in.
        case WM_ERASEBKGND:
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        default:
            return DefWindowProc(window, message, wparam, lparam);
    }
}

}  // namespace velora_host
