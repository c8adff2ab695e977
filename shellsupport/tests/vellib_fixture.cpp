/*
 * Puts the library on the test drive, loads it, and gives the tests windows and input to work on.
 * Helpers that start a task or feed input finish by running the scheduler until it is idle, so a
 * test sees the effects as soon as they return. The library must be loaded by SetUp before its
 * entries or its use count are asked for.
 */
#include "vellib_fixture.h"

#include "user/hook/hook_chains.h"
#include "user/input/system_input.h"

namespace vellib::testing {

namespace {

LRESULT test_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // The quit message makes GetMessage return 0, which ends the loop in window_task and with it
    // the task.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

}  // namespace

void VellibTest::SetUp() {
    std::filesystem::create_directories(shell_folder());
    std::filesystem::copy_file(std::filesystem::path(VELORA_PACKAGE_DIR) / "VELLIB.DLL",
                               shell_folder() / "VELLIB.DLL");
    session();
    library_ = LoadLibrary("C:\\SHELL\\VELLIB.DLL");
    // LoadLibrary reports failure as a value below 32, so a handle is not simply tested against
    // zero.
    ASSERT_GE(library_.value(), 32);
}

void VellibTest::unload() {
    // Each FreeLibrary gives back one use, so the loop also covers a test that loaded the library
    // more than once.
    while (GetModuleUsage(library_) > 0) {
        FreeLibrary(library_);
    }
}

HWND VellibTest::window_task(const std::string& task_name, const char* class_name, RECT place,
                             DWORD extra_style) {
    HWND window;
    // The task writes `window` through a reference to this function's local. That holds because
    // run_until_idle lets it create the window before the return; the message loop afterwards must
    // not touch the captured reference.
    scheduler().start({task_name, [&window, class_name, place, extra_style] {
                           WNDCLASS window_class{};
                           window_class.lpfnWndProc = test_window_procedure;
                           window_class.lpszClassName = class_name;
                           RegisterClass(&window_class);
                           window = CreateWindow(class_name, class_name,
                                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE | extra_style,
                                                 place.left, place.top, place.right - place.left,
                                                 place.bottom - place.top, HWND(), HMENU(),
                                                 HINSTANCE(), nullptr);
                           MSG message;
                           while (GetMessage(&message, HWND(), 0, 0)) {
                               TranslateMessage(&message);
                               DispatchMessage(&message);
                           }
                           return 0;
                       }});
    scheduler().run_until_idle();
    return window;
}

void VellibTest::key(int virtual_key) {
    auto& input = session().service<platform::SystemInput>();
    // Press and release are both queued before other tasks run.
    input.key(virtual_key, true);
    input.key(virtual_key, false);
    scheduler().run_until_idle();
}

void VellibTest::mouse(UINT message, POINT point) {
    session().service<platform::SystemInput>().mouse(message, point);
    scheduler().run_until_idle();
}

bool VellibTest::get_message_hook_installed() {
    return session().service<platform::HookChains>().installed(WH_GETMESSAGE);
}

}  // namespace vellib::testing
