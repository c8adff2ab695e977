/*
 * Implements the fixture shared by the window tests. Windows of its classes send their messages to
 * recording_procedure, which logs each one, offers it to the handlers a test has added, and falls
 * back to DefWindowProc. The log and the handlers are file-level state, cleared before and after
 * each test. Helpers start tasks that create windows and run a message loop.
 */
#include "user_test.h"

#include <iostream>

#include "user/harness/window_tree_dump.h"

namespace platform::testing {

namespace {

// Kept outside the fixture because recording_procedure is static and gets no pointer to the
// running test.
std::vector<Received> g_received;
std::vector<Handler> g_handlers;

}  // namespace

UserTest::UserTest() {
    g_received.clear();
    g_handlers.clear();
}

// A failed test shows the windows it left behind.
UserTest::~UserTest() {
    // The dump needs a session, and a test may have ended without one.
    if (HasFailure() && Session::current_or_null()) {
        std::cerr << "windows at the end of the test:\n"
                  << dump_window_tree(session().service<WindowManager>());
    }
    // Handlers often capture a test's locals by reference, so they must not be kept once the test
    // is over.
    g_received.clear();
    g_handlers.clear();
}

HINSTANCE UserTest::instance() {
    // Allocated on first use and then reused. The handle refers to a member of this fixture, so it
    // is meaningful only while the fixture lives.
    if (!instance_) {
        instance_ =
            HINSTANCE(session().handles().allocate(HandleType::Instance, &instance_object_));
    }
    return instance_;
}

ATOM UserTest::register_class(const char* name, UINT style, int window_extra, int class_extra,
                              HINSTANCE owner) {
    WNDCLASS wc;
    wc.style = style;
    wc.lpfnWndProc = recording_procedure;
    wc.cbWndExtra = window_extra;
    wc.cbClsExtra = class_extra;
    wc.hInstance = owner ? owner : instance();
    wc.lpszClassName = name;
    return RegisterClass(&wc);
}

ATOM UserTest::register_class_with_icon(const char* name, HICON icon) {
    WNDCLASS wc;
    wc.lpfnWndProc = recording_procedure;
    wc.hInstance = instance();
    wc.hIcon = icon;
    wc.lpszClassName = name;
    return RegisterClass(&wc);
}

HWND UserTest::create(const char* class_name, DWORD style, HWND parent, const char* title) {
    // The window spans 10,20 to 210,120; tests elsewhere rely on these numbers.
    return CreateWindow(class_name, title, style, 10, 20, 200, 100, parent, HMENU(), instance(),
                        nullptr);
}

std::vector<Received>& UserTest::received() {
    return g_received;
}

std::vector<Received> UserTest::received(HWND hwnd, UINT message) {
    std::vector<Received> matching;
    for (const Received& entry : g_received) {
        if (entry.hwnd == hwnd && entry.message == message) {
            matching.push_back(entry);
        }
    }
    return matching;
}

void UserTest::on(Handler handler) {
    g_handlers.push_back(std::move(handler));
}

LRESULT UserTest::recording_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Logged before the handlers run, so messages a handler causes come after the one that caused
    // them.
    g_received.push_back({current_task_id(), hwnd, message, wparam, lparam});
    // Loops over a copy because a handler may call on(), which can reallocate the vector. The
    // first handler to return a value decides the answer, and later ones are not asked.
    for (const Handler& handler : std::vector(g_handlers)) {
        if (std::optional<LRESULT> answer = handler(hwnd, message, wparam, lparam)) {
            return *answer;
        }
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

TaskId UserTest::task(const std::string& name, std::function<int()> body) {
    return scheduler().start({name, std::move(body)});
}

int UserTest::run_message_loop() {
    MSG msg;
    // GetMessage returns zero at WM_QUIT, whose wParam is the code given to PostQuitMessage; it
    // becomes the task's exit code.
    while (GetMessage(&msg, HWND(), 0, 0)) {
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

TaskId UserTest::serving_task(const std::string& name, HWND& window, DWORD style, RECT place) {
    // `window` is captured by reference and written when the task runs, so the caller's variable
    // must live until then. `place` holds edges, while CreateWindow wants a size: 10,20,210,120
    // becomes 200 by 100.
    return task(name, [&window, style, place, this] {
        window = CreateWindow("Test", "", style, place.left, place.top, place.right - place.left,
                              place.bottom - place.top, HWND(), HMENU(), instance(), nullptr);
        return run_message_loop();
    });
}

}  // namespace platform::testing
