// A session for USER tests: one instance handle, a class whose procedure records every message it
// receives (with the task it ran in) and lets a test decide answers, and helpers to run code as a
// task.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testing/session_fixture.h"
#include "user/message/message_system.h"
#include "user/window/class_registry.h"
#include "user/window/window_manager.h"
#include "win16.h"

namespace platform::testing {

struct Received {
    TaskId task = 0;
    HWND hwnd;
    UINT message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
};

// Answers a message instead of DefWindowProc when it returns a value.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class UserTest : public SessionTest {
  protected:
    UserTest();
    ~UserTest() override;

    HINSTANCE instance();
    // A class of `instance()` (or the given one) whose procedure is recording_procedure.
    ATOM register_class(const char* name, UINT style = 0, int window_extra = 0, int class_extra = 0,
                        HINSTANCE owner = HINSTANCE());
    // Like register_class, with a class icon.
    ATOM register_class_with_icon(const char* name, HICON icon);
    HWND create(const char* class_name, DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = HWND(),
                const char* title = "");

    // Every message received by recording_procedure, in order.
    static std::vector<Received>& received();
    // Messages of one kind received by the window.
    static std::vector<Received> received(HWND hwnd, UINT message);
    static void on(Handler handler);

    static LRESULT recording_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

    // Starts a task running `body` and returns its id.
    TaskId task(const std::string& name, std::function<int()> body);
    // Gets and dispatches messages until WM_QUIT; returns its wParam.
    static int run_message_loop();
    // A task that creates a window of class "Test" (registered by the test) and runs a message
    // loop; `window` receives the handle once it exists.
    TaskId serving_task(const std::string& name, HWND& window, DWORD style = WS_OVERLAPPEDWINDOW,
                        RECT place = {10, 20, 210, 120});

  private:
    HINSTANCE instance_;
    int instance_object_ = 0;
};

}  // namespace platform::testing
