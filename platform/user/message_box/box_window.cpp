/*
 * Runs a message box as a modal window inside one call. The box is measured, its window is created
 * and registered by handle, and a nested message loop runs until the window procedure's handlers
 * store an answer. The procedure finds its OpenBox through a session service, since a window
 * handle is all it is given. The OpenBox lives on the stack of the presenting call, so it must be
 * unregistered before that call returns.
 */
#include "user/message_box/box_window.h"

#include <algorithm>
#include <map>

#include "kernel/core/session.h"
#include "user/message_box/box_buttons.h"
#include "user/message_box/box_input.h"
#include "user/message_box/box_layout.h"
#include "user/message_box/box_painting.h"
#include "user/window/system_metrics.h"
#include "user/window/window_manager.h"
#include "win16/gdi_dc.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_text.h"
#include "win16/input.h"
#include "win16/keyboard.h"
#include "win16/message.h"
#include "win16/message_box.h"
#include "win16/paint.h"
#include "win16/window.h"

namespace platform {

namespace {

constexpr const char* box_class = "#MessageBox";

// The boxes that are up, by window, for their window procedure.
class OpenBoxes {
  public:
    explicit OpenBoxes(Session&) {}
    OpenBox* find(HWND hwnd) {
        auto found = boxes_.find(hwnd.value());
        return found == boxes_.end() ? nullptr : found->second;
    }
    void add(HWND hwnd, OpenBox& box) { boxes_[hwnd.value()] = &box; }
    void remove(HWND hwnd) { boxes_.erase(hwnd.value()); }

  private:
    // The pointers are not owned. Keying by window lets several boxes be up at once.
    std::map<uint16_t, OpenBox*> boxes_;
};

OpenBoxes& open_boxes() {
    return Session::current().service<OpenBoxes>();
}

void paint(HWND hwnd, const OpenBox& open) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    paint_message_box(hdc, *open.box, open.layout, open.look);
    EndPaint(hwnd, &ps);
}

LRESULT box_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    OpenBox* open = open_boxes().find(hwnd);
    // Messages that arrive during creation, before the box is registered, and during destruction,
    // after it is removed, take this path.
    if (!open) {
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    switch (message) {
        case WM_PAINT:
            paint(hwnd, *open);
            return 0;
        case WM_KEYDOWN:
            press_box_key(hwnd, *open, wparam);
            return 0;
        case WM_CHAR:
        // WM_SYSCHAR is a letter typed with Alt held, so Alt+Y chooses Yes just as Y does.
        case WM_SYSCHAR:
            press_box_letter(hwnd, *open, static_cast<char>(wparam));
            return 0;
        case WM_LBUTTONDOWN:
            press_box_mouse(hwnd, *open, lparam);
            return 0;
        case WM_LBUTTONUP:
            release_box_mouse(hwnd, *open, lparam);
            return 0;
        case WM_CLOSE:
            // Default handling would destroy the window. Here a Yes/No box, which has neither
            // Cancel nor a lone OK, stays open.
            cancel_box(hwnd, *open);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

void register_box_class() {
    WNDCLASS wc;
    // A second registration is skipped when the class already exists.
    if (GetClassInfo(HINSTANCE(), box_class, &wc)) {
        return;
    }
    wc = WNDCLASS{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = box_procedure;
    wc.lpszClassName = box_class;
    RegisterClass(&wc);
}

BoxLayout measure_box(const MessageBoxRecord& box) {
    HDC screen = GetDC(HWND());
    // Layout must be measured in the font the painting selects; the previous font goes back before
    // the DC is released.
    HGDIOBJ original = SelectObject(screen, GetStockObject(SYSTEM_FONT));
    BoxLayout layout = lay_out_message_box(box, screen);
    SelectObject(screen, original);
    ReleaseDC(HWND(), screen);
    return layout;
}

// Framed as a dialog with a modal frame, a caption and a system menu box, centred on the screen.
HWND open_window(const MessageBoxRecord& box, OpenBox& open) {
    register_box_class();
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const RECT insets = nonclient_insets(style, true);
    const int width = open.layout.width + insets.left + insets.right;
    const int height = open.layout.height + insets.top + insets.bottom;
    // A 250-wide window on a 640-wide screen goes to x = 195. One larger than the screen is held
    // at 0, so its top-left corner stays visible.
    const int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    // Created with no size: the modal frame flag can be set only once the window exists, and the
    // move then gives it its real size with the flag in place.
    HWND hwnd = CreateWindow(box_class, box.shown_caption.c_str(), style, 0, 0, 0, 0, box.owner,
                             HMENU(), HINSTANCE(), nullptr);
    if (hwnd) {
        Session::current().service<WindowManager>().find(hwnd)->modal_frame = true;
        MoveWindow(hwnd, x, y, width, height, FALSE);
        // Registered before it is shown, so that the first paint and input already find the box.
        open_boxes().add(hwnd, open);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        SetFocus(hwnd);
    }
    return hwnd;
}

// The box's task dispatches its messages until a button is chosen. A quit message ends the box
// with its default button and is put back for the task's own loop.
int run_box(HWND hwnd, OpenBox& open, int default_answer) {
    MSG msg;
    // IsWindow ends the loop when something other than an answer destroyed the window; the default
    // is then returned.
    while (open.answer == 0 && IsWindow(hwnd)) {
        // No window filter, so the task's other windows keep getting their messages while the box
        // is up.
        if (!GetMessage(&msg, HWND(), 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return default_answer;
        }
        // Produces the WM_CHAR messages that the button letters depend on.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return open.answer ? open.answer : default_answer;
}

}  // namespace

int present_in_window(const MessageBoxRecord& box) {
    const int default_answer = default_button_of(box.style);
    if (box.task == 0) {
        return default_answer;
    }
    OpenBox open{&box, measure_box(box), {}, 0};
    const auto default_index = std::ranges::find(buttons_of(box.style), default_answer);
    // Turns the default id into the index the focus needs: a Yes/No/Cancel box with MB_DEFBUTTON2
    // defaults to IDNO, index 1. Subtracting iterators of separate calls works because both spans
    // view the same static array.
    open.look.focus = static_cast<size_t>(default_index - buttons_of(box.style).begin());
    HWND hwnd = open_window(box, open);
    if (!hwnd) {
        return default_answer;
    }
    int answer = run_box(hwnd, open, default_answer);
    // Removed first, so the messages sent by DestroyWindow no longer reach the box's handlers.
    open_boxes().remove(hwnd);
    DestroyWindow(hwnd);
    return answer;
}

}  // namespace platform
