/*
 * Follows windows from creation to destruction: the messages sent, creations that fail, extra
 * bytes, the order of destruction, and cleanup when a task ends. Handlers added with on() step
 * into the creation or destruction messages, and the fixture's log shows afterwards what arrived,
 * in which order and in which task. The log compares handle values alone, so it can be searched
 * after a window is gone. Tests with tasks run the scheduler until a window exists before using it
 * from elsewhere.
 */
#include <algorithm>

#include "user_test.h"

namespace platform::testing {
namespace {

class WindowLifecycleTest : public UserTest {
  protected:
    void SetUp() override { register_class("Test", 0, 4); }

    // Reduces the log to the four messages that frame a window's life, in order of arrival, so
    // other creation traffic does not affect the comparisons.
    static std::vector<UINT> creation_and_destruction(HWND hwnd) {
        std::vector<UINT> seen;
        for (const Received& entry : received()) {
            if (entry.hwnd == hwnd &&
                (entry.message == WM_NCCREATE || entry.message == WM_CREATE ||
                 entry.message == WM_DESTROY || entry.message == WM_NCDESTROY)) {
                seen.push_back(entry.message);
            }
        }
        return seen;
    }
};

TEST_F(WindowLifecycleTest, CreationSendsNcCreateThenCreateWithTheCreationData) {
    int data = 42;
    std::vector<void*> params;
    std::vector<std::string> titles;
    on([&](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message == WM_NCCREATE || message == WM_CREATE) {
            // For both messages lparam points to a CREATESTRUCT. The title is copied into a
            // string, because the structure is meant for use during the message.
            const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
            params.push_back(cs->lpCreateParams);
            titles.push_back(cs->lpszName);
        }
        return std::nullopt;
    });
    HWND hwnd = CreateWindow("Test", "Title", WS_OVERLAPPEDWINDOW, 1, 2, 30, 40, HWND(), HMENU(),
                             instance(), &data);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(creation_and_destruction(hwnd), (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
    EXPECT_EQ(params, (std::vector<void*>{&data, &data}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Title", "Title"}));
    char text[16];
    // The returned length leaves out the terminating zero.
    EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 5);
    EXPECT_STREQ(text, "Title");
}

TEST_F(WindowLifecycleTest, CreateAnsweringMinusOneFailsTheCreationAndDestroysTheWindow) {
    HWND refused;
    on([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            // create() returns no handle for a refused window, so this is where the test gets hold
            // of it.
            refused = hwnd;
            return -1;
        }
        return std::nullopt;
    });
    EXPECT_FALSE(create("Test"));
    EXPECT_FALSE(IsWindow(refused));
    EXPECT_EQ(creation_and_destruction(refused),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowLifecycleTest, CreationFailsWithoutAUsableClassOrParent) {
    // "Test" is properly registered, so its failure comes from this switch. The next checks use
    // another class, which the switch does not touch.
    session().service<WindowManager>().fail_creation_of("Test");
    EXPECT_FALSE(create("Test"));
    register_class("Child");
    EXPECT_FALSE(create("Child", WS_CHILD)) << "a child needs a parent";
    // The number names no window, so it fails as a parent just as a missing one does.
    EXPECT_FALSE(create("Child", WS_CHILD, HWND(0x4321)));
    EXPECT_FALSE(create("Unknown"));
}

TEST_F(WindowLifecycleTest, WindowExtraBytesStartZeroedAndAreAddressedByOffset) {
    HWND hwnd = create("Test");
    EXPECT_EQ(GetWindowWord(hwnd, 0), 0);
    EXPECT_EQ(GetWindowWord(hwnd, 2), 0);
    // SetWindowWord returns the word it replaced: first 0, then 100.
    EXPECT_EQ(SetWindowWord(hwnd, 2, 100), 0);
    EXPECT_EQ(SetWindowWord(hwnd, 2, 7), 100);
    // Offset 2 is the high half of the 32-bit value at offset 0, hence 7 << 16.
    EXPECT_EQ(GetWindowLong(hwnd, 0), 7 << 16);
    // There are four bytes, and a word at 3 would need bytes 3 and 4.
    EXPECT_EQ(SetWindowWord(hwnd, 3, 1), 0) << "past the end";
    // A long at 1 would also run past the end; the 0 is a refusal, because byte 2 holds 7.
    EXPECT_EQ(GetWindowLong(hwnd, 1), 0);
}

TEST_F(WindowLifecycleTest, DestroyTakesChildrenAndOwnedWindowsFirst) {
    HWND main = create("Test");
    HWND child = create("Test", WS_CHILD, main);
    HWND grandchild = create("Test", WS_CHILD, child);
    HWND owned = create("Test", WS_POPUP, child);
    // Removes the creation messages, leaving the log to the destruction alone.
    received().clear();
    EXPECT_TRUE(DestroyWindow(main));
    std::vector<HWND> destroyed;
    for (const Received& entry : received()) {
        if (entry.message == WM_DESTROY) {
            destroyed.push_back(entry.hwnd);
        }
    }
    // The owned popup goes first, then the descendants from the bottom up, and the window itself
    // last.
    EXPECT_EQ(destroyed, (std::vector<HWND>{owned, grandchild, child, main}));
    for (HWND hwnd : {main, child, grandchild, owned}) {
        EXPECT_FALSE(IsWindow(hwnd));
    }
    EXPECT_FALSE(DestroyWindow(main));
}

TEST_F(WindowLifecycleTest, ChildrenCreatedDuringDestructionGoWithTheirParent) {
    HWND late_child;
    on([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The late child receives WM_DESTROY too; without the second condition its own destruction
        // would set this off again.
        if (message == WM_DESTROY && !late_child) {
            late_child =
                CreateWindow("Test", "", WS_CHILD, 0, 0, 5, 5, hwnd, HMENU(), instance(), nullptr);
        }
        return std::nullopt;
    });
    HWND parent = create("Test");
    DestroyWindow(parent);
    EXPECT_TRUE(late_child);
    EXPECT_FALSE(IsWindow(late_child));
}

TEST_F(WindowLifecycleTest, AProcedureMayDestroyItsOwnWindowInsideAMessage) {
    HWND hwnd = create("Test");
    on([](HWND target, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            DestroyWindow(target);
            // The handle is already dead here. The repeated destruction and the text change must
            // do nothing, and the procedure must still return its answer to the sender.
            DestroyWindow(target);
            SetWindowText(target, "after");
            return 5;
        }
        return std::nullopt;
    });
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 5);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(received(hwnd, WM_DESTROY).size(), 1u);
}

TEST_F(WindowLifecycleTest, WindowsLeftAtTaskEndAreDestroyedAndReported) {
    HWND left;
    TaskId owner = task("leaky", [&] {
        left = create("Test", WS_OVERLAPPEDWINDOW, HWND(), "Forgotten");
        create("Test", WS_CHILD, left);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    EXPECT_FALSE(IsWindow(left));
    const TaskEnd* end = scheduler().end_of(owner);
    ASSERT_NE(end, nullptr);
    // Two windows were left, but one leak is reported: the child goes with its parent.
    ASSERT_EQ(end->leaks.size(), 1u);
    EXPECT_EQ(end->leaks[0].kind, "window");
    EXPECT_NE(end->leaks[0].description.find("Forgotten"), std::string::npos);
}

TEST_F(WindowLifecycleTest, DestroyFromAnotherTaskRunsWmDestroyInTheOwnersTask) {
    // PostQuitMessage acts on the task it runs in, so the exit code 9 below shows that WM_DESTROY
    // ran in the owner's task and not in the caller's.
    on([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY) {
            PostQuitMessage(9);
        }
        return std::nullopt;
    });
    HWND link;
    TaskId owner = serving_task("command", link);
    // Lets the owner create its window and go idle, so that `link` is set before the host task
    // uses it.
    run_expecting(RunOutcome::Idle);
    task("host", [&] { return DestroyWindow(link) ? 0 : 1; });
    // Reached only if the owner's loop ends as well, which takes the quit posted by the handler.
    run_expecting(RunOutcome::AllExited);
    std::vector<Received> destroys = received(link, WM_DESTROY);
    ASSERT_EQ(destroys.size(), 1u);
    EXPECT_EQ(destroys[0].task, owner);
    EXPECT_EQ(scheduler().end_of(owner)->exit_code, 9) << "the quit reached the owner's queue";
}

}  // namespace
}  // namespace platform::testing
