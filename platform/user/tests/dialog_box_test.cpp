// Modal dialogs: made from the module's template, run in the caller's task until EndDialog,
// with the owner disabled meanwhile; templates that cannot be made give −1.
#include "dialog_fixture.h"
#include "user/harness/scripted_user.h"

namespace platform::testing {
namespace {

class DialogBoxTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // For owners and bystander windows; the control classes that the templates use are
        // registered by DialogTest::SetUp.
        register_class("Test");
    }

    // Ends the dialog with `result` when it receives WM_COMMAND `id`.
    static void end_on_command(WPARAM id, int result) {
        // on_dialog stores the handler and it runs after this function has returned, so both
        // values are captured by copy.
        on_dialog(
            [id, result](HWND dialog, UINT message, WPARAM wparam, LPARAM) -> std::optional<BOOL> {
                if (message == WM_COMMAND && wparam == id) {
                    EndDialog(dialog, result);
                    return TRUE;
                }
                return std::nullopt;
            });
    }
};

TEST_F(DialogBoxTest, RunsUntilEndDialogAndReturnsItsValue) {
    ScriptedUser user(session());
    std::optional<int> result;
    end_on_command(42, 1234);
    run_dialog("DialogBox", result, HWND(), 0x12345678);
    // Idle means the task is waiting inside the dialog's own loop. DialogBoxParam has not
    // returned, which is why the result is still empty below; after EndDialog the task finishes
    // and the outcome becomes AllExited.
    EXPECT_EQ(user.run().outcome, RunOutcome::Idle);
    HWND dialog = dialog_up();
    ASSERT_TRUE(IsWindow(dialog));
    EXPECT_FALSE(result.has_value()) << "the dialog is still up";
    EXPECT_TRUE(IsWindowVisible(dialog));

    PostMessage(dialog, WM_COMMAND, 42, 0);
    EXPECT_EQ(user.run().outcome, RunOutcome::AllExited);
    EXPECT_EQ(result, 1234);
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(DialogBoxTest, InitialisesWithTheParameterAndFocusesTheFirstTabStop) {
    ScriptedUser user(session());
    std::optional<int> result;
    run_dialog("DialogBox", result, HWND(), 0x12345678);
    user.run();
    HWND dialog = dialog_up();
    std::optional<Received> init = first_dialog_message(WM_INITDIALOG);
    ASSERT_TRUE(init.has_value());
    EXPECT_EQ(init->lparam, 0x12345678);
    // The message's wparam names the control about to get the focus. With no handler installed,
    // recording_dialog answers TRUE, which accepts that choice.
    EXPECT_EQ(HWND(init->wparam), GetDlgItem(dialog, IDC_NAME));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_NAME));
    PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    user.run();
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogBoxTest, AProcedureThatSetsTheFocusItselfKeepsIt) {
    ScriptedUser user(session());
    std::optional<int> result;
    on_dialog([](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message == WM_INITDIALOG) {
            SetFocus(GetDlgItem(dialog, IDC_COUNT));
            // FALSE tells the dialog manager that the procedure has placed the focus itself; TRUE
            // would move it to the first tab stop.
            return FALSE;
        }
        return std::nullopt;
    });
    run_dialog("DialogBox", result);
    user.run();
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_up(), IDC_COUNT));
    PostMessage(dialog_up(), WM_COMMAND, IDCANCEL, 0);
    user.run();
}

TEST_F(DialogBoxTest, IsFoundByNumberAndByNameInAnyCase) {
    end_on_command(IDOK, 7);
    // The template is asked for by number, by name in two spellings, and by "#1", the string form
    // of the number.
    for (LPCSTR name : {MAKEINTRESOURCE(1), "DIALOGBOX", "dialogbox", "#1"}) {
        std::optional<int> result;
        on_dialog([](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
            if (message == WM_INITDIALOG) {
                // Ends the dialog before it is shown. EndDialog only marks the dialog as finished,
                // so the handler still returns normally and recording_dialog supplies the answer.
                EndDialog(dialog, 7);
            }
            return std::nullopt;
        });
        run_dialog(name, result);
        run_expecting(RunOutcome::AllExited);
        EXPECT_EQ(result, 7) << (IS_INTRESOURCE(name) ? "number 1" : name);
        // Recorded messages are cleared in SetUp, not between passes, so this covers the passes so
        // far as well as the current one.
        EXPECT_FALSE(first_dialog_message(WM_SHOWWINDOW).has_value())
            << "ended while initialised, never shown";
    }
}

struct UnmakeableCase {
    const char* what;
    LPCSTR name;
};

class UnmakeableDialogTest : public DialogBoxTest,
                             public ::testing::WithParamInterface<UnmakeableCase> {};

// The procedure must never see WM_INITDIALOG, and the number of top-level windows must match the
// one taken beforehand, so a dialog window created before the failure was noticed must be gone
// again.
TEST_P(UnmakeableDialogTest, ReturnsMinusOneAndLeavesNoWindow) {
    std::optional<int> result;
    size_t windows_before = top_level_window_count();
    run_dialog(GetParam().name, result);
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(top_level_window_count(), windows_before);
    EXPECT_FALSE(first_dialog_message(WM_INITDIALOG).has_value());
}

// The failures arise at different stages: the template is not found, the number belongs to
// something else, or a class that the template names does not exist.
INSTANTIATE_TEST_SUITE_P(
    Templates, UnmakeableDialogTest,
    ::testing::Values(UnmakeableCase{"NoSuchTemplate", "NOSUCHDIALOG"},
                      UnmakeableCase{"ANumberThatIsNotADialog", MAKEINTRESOURCE(IDD_NOT_A_DIALOG)},
                      UnmakeableCase{"AControlClassNobodyRegistered", "UnknownControl"},
                      UnmakeableCase{"ADialogClassNobodyRegistered", "UnknownClass"},
                      UnmakeableCase{"NoName", nullptr}),
    [](const ::testing::TestParamInfo<UnmakeableCase>& param) { return param.param.what; });

TEST_F(DialogBoxTest, AnOwnerThatIsNotAWindowGivesMinusOne) {
    std::optional<int> result;
    run_dialog("DialogBox", result, HWND(0x4242));
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(result, -1);
}

TEST_F(DialogBoxTest, TheOwnerIsDisabledWhileItRunsThenEnabledAndActiveAgain) {
    ScriptedUser user(session());
    HWND owner;
    std::optional<int> result;
    std::optional<BOOL> owner_enabled_at_init;
    // Captures by reference because the owner is created later, inside the task; the handler is
    // installed before there is a handle to copy.
    on_dialog([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message == WM_INITDIALOG) {
            owner_enabled_at_init = IsWindowEnabled(owner);
        }
        return std::nullopt;
    });
    HINSTANCE from = module();
    task("owner", [&] {
        owner = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetActiveWindow(owner);
        result = DialogBox(from, "DialogBox", owner, recording_dialog);
        // Once the dialog has returned, the task goes on serving the owner. Without this loop the
        // task would end, and the checks on the enabled and active owner would have no running
        // task behind them.
        return run_message_loop();
    });
    user.run();
    HWND dialog = dialog_up();
    EXPECT_NE(dialog, owner);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
    user.run();
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    PostMessage(owner, WM_QUIT, 0, 0);
}

TEST_F(DialogBoxTest, ASystemModalDialogDisablesEveryOtherTasksWindows) {
    ScriptedUser user(session());
    HWND elsewhere;
    serving_task("other", elsewhere, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Lets the other task create its window first, so that it exists when the system modal dialog
    // goes looking for windows to disable.
    user.run();
    std::optional<int> result;
    run_dialog("SystemModal", result);
    user.run();
    EXPECT_FALSE(IsWindowEnabled(elsewhere));
    EXPECT_TRUE(IsWindowEnabled(dialog_up()));
    // Return reaches the dialog as the command of its default button, and recording_dialog ends
    // the dialog with that id, IDOK.
    user.press(VK_RETURN);
    user.run();
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(IsWindowEnabled(elsewhere));
    PostMessage(elsewhere, WM_QUIT, 0, 0);
}

TEST_F(DialogBoxTest, TheLoopServesTheTasksOtherWindowsAndSendsFromOtherTasks) {
    ScriptedUser user(session());
    HWND other;
    std::optional<int> result;
    std::vector<std::string> events;
    // The window is compared by reference because it is created only when the dialog task runs.
    // The two messages are handled by a window that is not part of the dialog, so an event in the
    // list shows that the dialog's loop dispatched it.
    on([&](HWND hwnd, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == other && message == WM_USER + 5) {
            events.push_back("posted " + std::to_string(wparam));
            return 0;
        }
        if (hwnd == other && message == WM_USER + 6) {
            events.push_back("sent " + std::to_string(wparam));
            return 77;
        }
        return std::nullopt;
    });
    HINSTANCE from = module();
    task("dialog", [&] {
        other = create("Test");
        result = DialogBox(from, "DialogBox", HWND(), recording_dialog);
        DestroyWindow(other);
        return 0;
    });
    user.run();
    HWND dialog = dialog_up();
    PostMessage(other, WM_USER + 5, 1, 0);
    std::optional<LRESULT> reply;
    task("sender", [&] {
        // The sender waits here until the dialog task has handled the message, so the reply of 77
        // proves that a modal loop answers other tasks.
        reply = SendMessage(other, WM_USER + 6, 2, 0);
        return 0;
    });
    user.run();
    // Sends are taken before posted messages.
    EXPECT_EQ(events, (std::vector<std::string>{"sent 2", "posted 1"}));
    EXPECT_EQ(reply, 77);
    // Serving those messages must not have ended the dialog; only the command posted next does.
    EXPECT_FALSE(result.has_value());
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
    user.run();
    EXPECT_EQ(result, IDOK);
}

TEST_F(DialogBoxTest, AQuitMessageEndsItAsCancelledAndIsKeptForTheTasksLoop) {
    ScriptedUser user(session());
    std::optional<int> result;
    std::optional<int> exit_code;
    HINSTANCE from = module();
    task("dialog", [&] {
        result = DialogBox(from, "DialogBox", HWND(), recording_dialog);
        exit_code = run_message_loop();
        return 0;
    });
    user.run();
    // The 3 is the exit code. The dialog's loop meets the quit first, returns IDCANCEL and leaves
    // the quit for run_message_loop, which then returns 3.
    PostMessage(dialog_up(), WM_QUIT, 3, 0);
    user.run();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(exit_code, 3);
}

// Here the test body calls DialogBox itself instead of starting a task. Nobody can post a command
// while the call is running, so idleness has to end it; unlike the case above, no quit message may
// be left behind.
TEST_F(DialogBoxTest, OnTheDriverItEndsAsCancelledOnceTheSessionIsIdle) {
    EXPECT_EQ(DialogBox(module(), "DialogBox", HWND(), recording_dialog), IDCANCEL);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE)) << "no quit was posted";
    EXPECT_EQ(top_level_window_count(), 0u);
}

TEST_F(DialogBoxTest, ControlsAskTheirParentBeforeTheDialogIsInitialised) {
    std::optional<int> result;
    on_dialog([](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message == WM_INITDIALOG) {
            EndDialog(dialog, IDOK);
        }
        return std::nullopt;
    });
    run_dialog("Measured", result);
    run_expecting(RunOutcome::AllExited);
    // The control sends its question from its own WM_CREATE. For it to be recorded at all, the
    // dialog procedure must already be attached while the controls are being created, and the
    // order shows that this comes before initialisation.
    EXPECT_EQ(dialog_message_kinds({WM_MEASUREITEM_FOR_TEST, WM_INITDIALOG}),
              (std::vector<UINT>{WM_MEASUREITEM_FOR_TEST, WM_INITDIALOG}));
    EXPECT_EQ(first_dialog_message(WM_MEASUREITEM_FOR_TEST)->wparam, IDC_PICTURES);
}

// The template names a registered class whose window procedure does nothing but call DefDlgProc.
// Return still ends the dialog with IDOK, which shows that DefDlgProc reaches the dialog procedure
// and handles keys as in the standard class.
TEST_F(DialogBoxTest, AProgramsOwnDialogClassServesThroughDefDlgProc) {
    ScriptedUser user(session());
    std::optional<int> result;
    run_dialog("OwnClass", result);
    user.run();
    HWND dialog = dialog_up();
    char class_name[32];
    GetClassName(dialog, class_name, sizeof class_name);
    EXPECT_STREQ(class_name, "TestDialog");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
    user.press(VK_RETURN);
    user.run();
    EXPECT_EQ(result, IDOK);
}

}  // namespace
}  // namespace platform::testing
