// Typing on a US keyboard into the launcher's window with real X key events (xdotool under
// xvfb-run): every printable ASCII character, and the keypad's, reaches an edit control as
// WM_CHAR of that character.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "launcher/display_window.h"
#include "testing/session_fixture.h"
#include "win16.h"

extern char** environ;

namespace launcher {
namespace {

std::string printable_ascii() {
    std::string text;
    for (char c = ' '; c <= '~'; ++c) {
        text += c;
    }
    return text;
}

// Types `text` and then the keypad's keys into the window once it is visible; xdotool presses
// Shift (and Num Lock for the keypad's digits) as the US layout needs.
pid_t start_typing(const std::string& text) {
    static const std::string script =
        "window=$(xdotool search --sync --onlyvisible --name '^Velora$' | head -n 1) && "
        "xdotool windowfocus --sync \"$window\" && sleep 0.3 && "
        "xdotool type --delay 15 -- \"$TYPED\" && "
        "xdotool key --delay 15 KP_Decimal KP_Subtract KP_Divide KP_Multiply KP_Add KP_0 KP_1 "
        "KP_2 KP_3 KP_4 KP_5 KP_6 KP_7 KP_8 KP_9";
    setenv("TYPED", text.c_str(), 1);
    const char* arguments[] = {"sh", "-c", script.c_str(), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawnp(&child, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ),
              0);
    return child;
}

class TypingWindowTest : public platform::testing::SessionTest {
  protected:
    // A task with a wide edit control that has the focus, translating keys into characters.
    platform::TaskId edit_task() {
        return scheduler().start({"typist", [this] {
                                      edit_ = CreateWindow(
                                          "EDIT", "", WS_POPUP | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0,
                                          640, 40, HWND(), HMENU(), HINSTANCE(), nullptr);
                                      SetFocus(edit_);
                                      MSG msg;
                                      while (GetMessage(&msg, HWND(), 0, 0)) {
                                          TranslateMessage(&msg);
                                          DispatchMessage(&msg);
                                      }
                                      return 0;
                                  }});
    }

    std::string edit_text() const {
        char text[512] = {};
        GetWindowText(edit_, text, sizeof text);
        return text;
    }

    HWND edit_;
};

TEST_F(TypingWindowTest, EveryPrintableCharacterAndTheKeypadReachTheEditAsTyped) {
    const std::string expected = printable_ascii() + ".-/*+0123456789";
    edit_task();
    pid_t typist = 0;
    int status = 0;
    std::optional<std::chrono::steady_clock::time_point> typed_at;
    std::string error;
    std::optional<WindowEnd> end = run_in_window(
        session(),
        [&] {
            if (!typist && IsWindow(edit_)) {
                typist = start_typing(printable_ascii());
            }
            if (typist && !typed_at && waitpid(typist, &status, WNOHANG) == typist) {
                typed_at = std::chrono::steady_clock::now();
            }
            // The last keys still travel through the X server and the window's thread.
            return edit_text() == expected ||
                   (typed_at &&
                    std::chrono::steady_clock::now() - *typed_at > std::chrono::seconds(1));
        },
        error);
    ASSERT_TRUE(end) << error;
    ASSERT_TRUE(typed_at) << "xdotool did not finish";
    EXPECT_EQ(status, 0) << "xdotool failed";
    EXPECT_EQ(edit_text(), expected);
}

}  // namespace
}  // namespace launcher
