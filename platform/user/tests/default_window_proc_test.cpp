/*
 * Sends messages to windows and checks what default handling does with them, through window state
 * and the entries the session's DesktopLog collects. A handler installed with on() sees messages
 * first; returning nullopt passes a message on, while a value answers it and keeps default
 * handling out. Log checks compare the whole list, so an extra entry fails them too.
 */
#include "user/desktop/desktop_log.h"
#include "user/desktop/move_loop.h"
#include "user/input/system_input.h"
#include "user_test.h"

namespace platform::testing {
namespace {

class DefaultWindowProcTest : public UserTest {
  protected:
    void SetUp() override { register_class("Test"); }
};

TEST_F(DefaultWindowProcTest, CloseDestroysUnlessTheProcedureInterceptsIt) {
    HWND plain = create("Test");
    HWND link = create("Test");
    // Both windows share this handler, so it compares the handle and swallows WM_CLOSE for one of
    // them only.
    on([link](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return hwnd == link && message == WM_CLOSE ? std::optional<LRESULT>(0) : std::nullopt;
    });
    SendMessage(plain, WM_CLOSE, 0, 0);
    SendMessage(link, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(plain));
    EXPECT_TRUE(IsWindow(link));
}

// One command and the window state expected after it. When the window no longer exists, the iconic
// and zoomed queries are expected to answer FALSE as well.
struct SystemCommandCase {
    const char* name;
    WPARAM command;
    bool exists;
    bool iconic;
    bool zoomed;
};

class SystemCommands : public DefaultWindowProcTest,
                       public ::testing::WithParamInterface<SystemCommandCase> {};

TEST_P(SystemCommands, DefaultHandlingOfASystemCommand) {
    const SystemCommandCase& c = GetParam();
    HWND hwnd = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SendMessage(hwnd, WM_SYSCOMMAND, c.command, 0);
    EXPECT_EQ(IsWindow(hwnd) != FALSE, c.exists);
    EXPECT_EQ(IsIconic(hwnd) != FALSE, c.iconic);
    EXPECT_EQ(IsZoomed(hwnd) != FALSE, c.zoomed);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SystemCommands,
    ::testing::Values(SystemCommandCase{"close", SC_CLOSE, false, false, false},
                      SystemCommandCase{"minimize", SC_MINIMIZE, true, true, false},
                      SystemCommandCase{"maximize", SC_MAXIMIZE, true, false, true},
                      SystemCommandCase{"restore", SC_RESTORE, true, false, false},
                      SystemCommandCase{"unknown_is_ignored", 200, true, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DefaultWindowProcTest, TheTaskListCommandIsLoggedUnlessTheProcedureSwallowsIt) {
    HWND dialog = create("Test");
    on([](HWND, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        return message == WM_SYSCOMMAND && wparam == SC_TASKLIST ? std::optional<LRESULT>(1)
                                                                 : std::nullopt;
    });
    SendMessage(dialog, WM_SYSCOMMAND, SC_TASKLIST, 0);
    // A reference to the live list, so the second check sees the entry that the direct
    // DefWindowProc call adds. That call bypasses the handler, which had swallowed the same
    // command before.
    const std::vector<std::string>& log = session().service<DesktopLog>().entries();
    EXPECT_TRUE(log.empty());
    DefWindowProc(dialog, WM_SYSCOMMAND, SC_TASKLIST, 0);
    EXPECT_EQ(log, std::vector<std::string>{"task list opened"});
}

TEST_F(DefaultWindowProcTest, IconPaintingUsesTheClassIconOfThatMoment) {
    register_class_with_icon("PMGroup", HICON(0x0200));
    HWND group = create("PMGroup", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE);
    // Returns the former icon, 0x0200, which is put back between the two paint messages. The log
    // must therefore read 0300 first and 0200 second, showing that the icon is looked up at each
    // paint.
    WORD original = SetClassWord(group, GCW_HICON, 0x0300);
    SendMessage(group, WM_PAINTICON, 0, 0);
    SetClassWord(group, GCW_HICON, original);
    SendMessage(group, WM_PAINTICON, 0, 0);
    std::string handle = log_hex(group.value());
    EXPECT_EQ(session().service<DesktopLog>().entries(),
              (std::vector<std::string>{"icon 0300 painted for window " + handle,
                                        "icon 0200 painted for window " + handle}));
}

TEST_F(DefaultWindowProcTest,
       ADragMoveFollowsTheMouseUntilTheButtonComesUpAndDragsTheCurrentClassIcon) {
    register_class_with_icon("PMGroup", HICON(0x0200));
    HWND group = create("PMGroup", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE);
    RECT before;
    GetWindowRect(group, &before);
    SystemInput& input = session().service<SystemInput>();
    // The whole drag is queued before the move loop starts, because SendMessage below returns only
    // when the loop has ended and the test could not feed it meanwhile.
    input.mouse(WM_LBUTTONDOWN, {before.left, before.top});
    input.mouse(WM_MOUSEMOVE, {static_cast<int16_t>(before.left + 30), before.top});
    input.mouse(WM_LBUTTONUP,
                {static_cast<int16_t>(before.left + 30), static_cast<int16_t>(before.top - 40)});
    MSG press;  // the button press that started the drag
    // Takes the press out of the queue, leaving the move and the release for the loop. It arrives
    // as a non-client press because the window is minimised.
    ASSERT_TRUE(PeekMessage(&press, HWND(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    WORD original = SetClassWord(group, GCW_HICON, 0x0300);
    SendMessage(group, WM_SYSCOMMAND, SC_DRAGMOVE, 0);
    // Restored only after the loop has returned, so an entry naming 0300 proves the icon was read
    // during the move.
    SetClassWord(group, GCW_HICON, original);
    RECT after;
    GetWindowRect(group, &after);
    EXPECT_EQ(after.left - before.left, 30);
    // The move message went 30 to the right and not up at all; only the release is 40 higher. The
    // final position thus follows the point of release.
    EXPECT_EQ(after.top - before.top, -40);
    EXPECT_EQ(session().service<DesktopLog>().entries(),
              std::vector<std::string>{"move loop for window " + log_hex(group.value()) +
                                       " with icon 0300"});
}

TEST_F(DefaultWindowProcTest, ADestroyedWindowsHandleAnswersNothing) {
    HWND hwnd = create("Test");
    DestroyWindow(hwnd);
    EXPECT_EQ(DefWindowProc(hwnd, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(DefWindowProc(hwnd, WM_QUERYOPEN, 0, 0), 0);
}

}  // namespace
}  // namespace platform::testing
