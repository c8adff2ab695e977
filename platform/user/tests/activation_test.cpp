/*
 * Drives the window API and checks which window is active, which has the focus and which messages
 * were delivered on the way. Each received message is logged with its window, parameters and task,
 * and received() gives the whole log or one window's messages of one kind. Tests that count
 * messages clear the log after setting up, because creating and showing windows activates them
 * too.
 */
#include "user_test.h"

namespace platform::testing {
namespace {

class ActivationTest : public UserTest {
  protected:
    void SetUp() override { register_class("Test"); }

    // A task with a visible main window and a hidden one, serving messages.
    TaskId two_window_task(const std::string& name, HWND& main, HWND& hidden) {
        // The handles are captured by reference and filled in when the task body runs, so the
        // caller's variables must still exist then and mean nothing before it.
        return task(name, [this, &main, &hidden] {
            hidden = create("Test", WS_OVERLAPPEDWINDOW);
            main = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
            return run_message_loop();
        });
    }
};

TEST_F(ActivationTest, ActivatingAnotherTasksWindowTellsBothInTheirOwnTasks) {
    HWND first;
    HWND second;
    TaskId first_task = serving_task("first", first, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    TaskId second_task = serving_task("second", second, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(GetActiveWindow(), second) << "showing a new window activates it";
    received().clear();
    task("activator", [&] {
        // Activation goes from second to first and back again, and the second call returns the
        // window that was active before it. Each window therefore logs two WM_ACTIVATE messages,
        // and index 1 is the one from the way back.
        SetActiveWindow(first);
        EXPECT_EQ(SetActiveWindow(second), first);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), second);
    std::vector<Received> first_activations = received(first, WM_ACTIVATE);
    ASSERT_EQ(first_activations.size(), 2u);
    EXPECT_EQ(first_activations[1].wparam, WA_INACTIVE);
    // The activator asked for both changes, yet each message must be logged under the task that
    // owns the window.
    EXPECT_EQ(first_activations[1].task, first_task);
    std::vector<Received> second_activations = received(second, WM_ACTIVATE);
    ASSERT_EQ(second_activations.size(), 2u);
    EXPECT_EQ(second_activations[1].wparam, WA_ACTIVE);
    EXPECT_EQ(second_activations[1].task, second_task);
    // On the round trip first loses the focus once and second gains it once, hence one message
    // each.
    EXPECT_EQ(received(first, WM_KILLFOCUS).size(), 1u);
    EXPECT_EQ(received(second, WM_SETFOCUS).size(), 1u);
    HWND top = GetWindow(GetDesktopWindow(), GW_CHILD);
    EXPECT_EQ(top, second) << "the active window is brought to the top";
}

// The hidden windows were never active themselves, but they must hear of the change as the visible
// ones do.
TEST_F(ActivationTest, EveryTopLevelWindowOfBothTasksHearsTheTaskChange) {
    HWND first;
    HWND first_hidden;
    HWND second;
    HWND second_hidden;
    TaskId first_task = two_window_task("first", first, first_hidden);
    TaskId second_task = two_window_task("second", second, second_hidden);
    run_expecting(RunOutcome::Idle);
    ASSERT_EQ(GetActiveWindow(), second);
    received().clear();
    task("activator", [&] {
        SetActiveWindow(first);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    // For each window: its own task, whether that task gains activation, and the task on the other
    // side, which is expected in the low word of lparam.
    struct Case {
        HWND window;
        TaskId task;
        WPARAM gaining;
        TaskId other;
    };
    for (auto [window, in_task, gaining, other] :
         {Case{first, first_task, TRUE, second_task},
          Case{first_hidden, first_task, TRUE, second_task},
          Case{second, second_task, FALSE, first_task},
          Case{second_hidden, second_task, FALSE, first_task}}) {
        std::vector<Received> app = received(window, WM_ACTIVATEAPP);
        ASSERT_EQ(app.size(), 1u) << window.value();
        EXPECT_EQ(app[0].task, in_task);
        EXPECT_EQ(app[0].wparam, gaining);
        EXPECT_EQ(LOWORD(app[0].lparam), other);
    }
}

TEST_F(ActivationTest, TheLosingWindowHearsFirstThenBothTasksThenTheGainingWindow) {
    // This window is created outside the serving task that owns second, so moving between the two
    // crosses tasks and WM_ACTIVATEAPP is due on both sides.
    HWND first = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND second;
    serving_task("second", second, WS_OVERLAPPEDWINDOW);
    run_expecting(RunOutcome::Idle);
    SetActiveWindow(first);
    received().clear();
    SetActiveWindow(second);
    // Only these five messages are kept, so the comparison fixes their order among themselves and
    // ignores whatever else arrives between them. The focus pair comes last, after both windows
    // have heard about activation.
    std::vector<std::pair<HWND, UINT>> sequence;
    for (const Received& entry : received()) {
        if (entry.message == WM_NCACTIVATE || entry.message == WM_ACTIVATE ||
            entry.message == WM_ACTIVATEAPP || entry.message == WM_KILLFOCUS ||
            entry.message == WM_SETFOCUS) {
            sequence.emplace_back(entry.hwnd, entry.message);
        }
    }
    EXPECT_EQ(sequence, (std::vector<std::pair<HWND, UINT>>{{first, WM_NCACTIVATE},
                                                            {first, WM_ACTIVATE},
                                                            {first, WM_ACTIVATEAPP},
                                                            {second, WM_ACTIVATEAPP},
                                                            {second, WM_NCACTIVATE},
                                                            {second, WM_ACTIVATE},
                                                            {first, WM_KILLFOCUS},
                                                            {second, WM_SETFOCUS}}));
    EXPECT_EQ(received(first, WM_NCACTIVATE)[0].wparam, FALSE);
    EXPECT_EQ(received(second, WM_NCACTIVATE)[0].wparam, TRUE);
}

// Both windows are created in the same context, so WM_ACTIVATE still arrives but no WM_ACTIVATEAPP
// does.
TEST_F(ActivationTest, ActivationWithinATaskTellsNoTask) {
    HWND first = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND second = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    received().clear();
    SetActiveWindow(first);
    EXPECT_TRUE(received(first, WM_ACTIVATEAPP).empty());
    EXPECT_TRUE(received(second, WM_ACTIVATEAPP).empty());
    EXPECT_EQ(received(first, WM_ACTIVATE).size(), 1u);
}

TEST_F(ActivationTest, ActivatingAChildActivatesItsTopLevelWindowAndFocusesTheChild) {
    HWND main = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND edit = create("Test", WS_CHILD | WS_VISIBLE, main);
    SetActiveWindow(edit);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), edit);
    HWND other = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Showing other has just activated it. Focusing edit first moves activation back to main, so
    // that the next call has a real change to make.
    SetFocus(edit);
    SetFocus(other);
    EXPECT_EQ(GetActiveWindow(), other) << "focusing a window activates its top-level window";
}

TEST_F(ActivationTest, DestroyingTheActiveWindowActivatesTheNextOne) {
    HWND below = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // A hidden window created between the two visible ones, which must not be chosen when the
    // active one goes.
    create("Test", WS_OVERLAPPEDWINDOW);
    HWND active = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetActiveWindow(active);
    DestroyWindow(active);
    EXPECT_EQ(GetActiveWindow(), below) << "hidden windows are passed over";
    EXPECT_EQ(GetFocus(), below);
    DestroyWindow(below);
    // With only the hidden window left there is no successor, so both handles are null.
    EXPECT_FALSE(GetActiveWindow());
    EXPECT_FALSE(GetFocus());
}

TEST_F(ActivationTest, ShowCommandsTakeLeaveOrPassOnActivation) {
    HWND back = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND front = create("Test", WS_OVERLAPPEDWINDOW);
    struct Case {
        HWND window;
        int command;
        HWND active;
    };
    // The rows run in order and each starts from the state the last one left, so they cannot be
    // rearranged. front begins hidden: SW_SHOWNA shows it while back stays active, SW_SHOW
    // activates it, minimising passes activation to back, and restoring takes it again. Showing
    // back with SW_SHOWNOACTIVATE changes nothing, hiding front passes activation on, and hiding
    // back leaves no active window.
    for (auto [window, command, active] :
         {Case{front, SW_SHOWNA, back}, Case{front, SW_SHOW, front}, Case{front, SW_MINIMIZE, back},
          Case{front, SW_RESTORE, front}, Case{back, SW_SHOWNOACTIVATE, front},
          Case{front, SW_HIDE, back}, Case{back, SW_HIDE, HWND()}}) {
        ShowWindow(window, command);
        EXPECT_EQ(GetActiveWindow(), active) << "show command " << command;
    }
}

// The handle is not null but its window is gone; each call must return null, and no window becomes
// active through the attempt.
TEST_F(ActivationTest, StaleHandlesAreRefused) {
    HWND gone = create("Test");
    DestroyWindow(gone);
    EXPECT_FALSE(SetActiveWindow(gone));
    EXPECT_FALSE(SetFocus(gone));
    EXPECT_FALSE(SetCapture(gone));
    EXPECT_FALSE(GetActiveWindow());
}

}  // namespace
}  // namespace platform::testing
