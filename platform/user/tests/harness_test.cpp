/*
 * Tests the helpers that other tests rely on: the scripted user, which answers boxes, types and
 * picks system-menu items, and the text dump of the window tree. Steps are queued on the user and
 * carried out by run(), whose outcome tells whether tasks are still waiting or have all ended.
 * Steps that fail are collected as faults for the test to compare, and do not stop the run.
 */
#include "user/harness/scripted_user.h"
#include "user/harness/window_tree_dump.h"
#include "user_test.h"

namespace platform::testing {
namespace {

class ScriptedUserTest : public UserTest {
  protected:
    void SetUp() override { register_class("Test"); }
};

TEST_F(ScriptedUserTest, AnswersTheBoxThatIsUpWhileItsTaskKeepsServingMessages) {
    ScriptedUser user(session());
    HWND owner;
    HWND other;
    std::optional<int> answer;
    std::vector<std::string> events;
    // Records whether the owner is enabled at the moment the command arrives, since that cannot be
    // seen once the box has closed.
    on([&](HWND hwnd, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_SYSCOMMAND && hwnd == other) {
            events.push_back("command " + std::to_string(wparam) +
                             (IsWindowEnabled(owner) ? " owner enabled" : " owner disabled"));
            return 0;
        }
        return std::nullopt;
    });
    task("asker", [&] {
        owner = create("Test");
        other = create("Test");
        answer = MessageBox(owner, "Overwrite?", "Copy", MB_YESNO);
        events.push_back("box closed");
        DestroyWindow(other);
        DestroyWindow(owner);
        return 0;
    });
    // The task is still inside MessageBox, so the session goes idle instead of ending.
    EXPECT_EQ(user.run().outcome, RunOutcome::Idle);
    EXPECT_EQ(user.boxes_up(), 1u);
    // The command goes to the second window because the box disables its owner. It is queued
    // before the answer, so it has to be served while the box is up.
    user.choose_system_item(other, SC_MOVE);
    user.answer(IDNO);
    EXPECT_EQ(user.run().outcome, RunOutcome::AllExited);
    EXPECT_EQ(answer, IDNO);
    // 61456 is SC_MOVE, 0xF010, in decimal.
    EXPECT_EQ(events, (std::vector<std::string>{"command 61456 owner disabled", "box closed"}));
    EXPECT_EQ(user.boxes_up(), 0u);
    EXPECT_TRUE(user.faults().empty());
}

TEST_F(ScriptedUserTest, ABoxStillUpWhenTheUserGoesTakesItsDefault) {
    std::optional<int> answer;
    task("asker", [&] {
        answer = MessageBox(HWND(), "Retry?", "Copy", MB_RETRYCANCEL | MB_DEFBUTTON2);
        return 0;
    });
    {
        // The inner scope ends the user's life while the box is up. The answer is checked right
        // after it, before the session is run again, so it must come from the user's destruction.
        // The second button of Retry and Cancel is the default here, hence IDCANCEL.
        ScriptedUser user(session());
        user.run();
        EXPECT_EQ(user.boxes_up(), 1u);
    }
    EXPECT_EQ(answer, IDCANCEL);
    run_expecting(RunOutcome::AllExited);
}

TEST_F(ScriptedUserTest, TypesIntoTheFocusWindowOneStepPerIdleSession) {
    ScriptedUser user(session());
    HWND hwnd;
    serving_task("typist", hwnd, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // The window is created by its own task, so hwnd has no value to give SetFocus until this run
    // is over.
    run_expecting(RunOutcome::Idle);
    SetFocus(hwnd);
    std::vector<WPARAM> keys;
    on([&](HWND, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_KEYDOWN) {
            keys.push_back(wparam);
        }
        return std::nullopt;
    });
    user.press('H');
    user.press('I');
    EXPECT_EQ(user.run().outcome, RunOutcome::Idle);
    EXPECT_EQ(keys, (std::vector<WPARAM>{'H', 'I'}));
}

TEST_F(ScriptedUserTest, StepsThatCannotBeCarriedOutAreFaults) {
    ScriptedUser user(session());
    HWND hwnd = create("Test");
    // No box is up and the window's system menu has no item 200, so both steps fail. Both faults
    // are reported, in the order of the steps.
    user.answer(IDOK);
    user.choose_system_item(hwnd, 200);
    user.run();
    EXPECT_EQ(user.faults(),
              (std::vector<std::string>{"could not answer a message box with button 1",
                                        "could not choose system-menu item 200 of window " +
                                            std::to_string(hwnd.value())}));
}

TEST_F(ScriptedUserTest, AnAnswerTheBoxDoesNotOfferTakesTheDefault) {
    ScriptedUser user(session());
    std::optional<int> answer;
    task("asker", [&] {
        answer = MessageBox(HWND(), "Retry?", "Copy", MB_RETRYCANCEL);
        return 0;
    });
    // Queued before the asker has run, so the answer waits for the box. Yes is not one of its
    // buttons, and the box takes its first one, Retry. The fault is recorded by the message boxes
    // service.
    user.answer(IDYES);
    user.run();
    EXPECT_EQ(answer, IDRETRY);
    EXPECT_EQ(session().service<MessageBoxes>().faults().size(), 1u);
}

TEST_F(UserTest, TheWindowTreeDumpShowsEveryWindowUnderItsParent) {
    register_class("Test");
    HWND top = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, HWND(), "Main");
    HWND child = create("Test", WS_CHILD, top, "Field");
    // Without WS_VISIBLE and disabled, the child shows both state words, and its line is indented
    // by two spaces under its parent. Both windows are made outside a task, hence task 0.
    EnableWindow(child, FALSE);
    std::string expected = std::to_string(top.value()) +
                           " Test \"Main\" task 0 (10,20)-(210,120) visible\n  " +
                           std::to_string(child.value()) +
                           " Test \"Field\" task 0 (10,20)-(210,120) hidden disabled\n";
    EXPECT_EQ(dump_window_tree(session().service<WindowManager>()), expected);
}

}  // namespace
}  // namespace platform::testing
