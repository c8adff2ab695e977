/*
 * Exercises the relations between windows through the public calls: parent and owner, search by
 * class and title, enumeration, z-order, window text and the enabled state. The enumeration
 * callbacks are plain functions that cannot capture, so they record into the global g_enumerated.
 * SetUp empties it, and a test that compares a second enumeration must clear it first. The
 * expected vectors rely on new top-level windows going on top, while children are listed in
 * creation order.
 */
#include "user_test.h"

namespace platform::testing {
namespace {

std::vector<HWND> g_enumerated;

// The parameter says after how many windows to stop: with 2, the second call returns zero and ends
// the enumeration. With 0 it runs to the end, because the count is at least 1 by the time it is
// compared.
BOOL collect(HWND hwnd, LPARAM stop_after) {
    g_enumerated.push_back(hwnd);
    return static_cast<LPARAM>(g_enumerated.size()) != stop_after;
}

// Destroys the window directly below the current one before the enumeration gets to it.
BOOL collect_and_destroy_next(HWND hwnd, LPARAM) {
    g_enumerated.push_back(hwnd);
    DestroyWindow(GetWindow(hwnd, GW_HWNDNEXT));
    return TRUE;
}

class WindowTreeTest : public UserTest {
  protected:
    void SetUp() override {
        g_enumerated.clear();
        register_class("Progman");
        register_class("PMGroup");
    }
};

TEST_F(WindowTreeTest, GetParentGivesTheParentOfAChildAndTheOwnerOfATopLevelWindow) {
    HWND main = create("Progman");
    HWND child = create("PMGroup", WS_CHILD, main);
    // A popup cannot be owned by a child, so the owner becomes the child's top-level window, which
    // is why main is expected below.
    HWND popup = create("PMGroup", WS_POPUP, child);
    HWND overlapped = create("PMGroup", WS_OVERLAPPED, main);
    struct Case {
        HWND window;
        HWND parent;
    };
    for (auto [window, parent] : {Case{main, HWND()}, Case{child, main}, Case{popup, main},
                                  Case{overlapped, main}, Case{GetDesktopWindow(), HWND()}}) {
        EXPECT_EQ(GetParent(window), parent) << window.value();
    }
}

TEST_F(WindowTreeTest, FindWindowSearchesTopLevelWindowsOfEveryTaskByClassAndTitle) {
    HWND found;
    task("program manager", [&] {
        HWND main = create("Progman", WS_OVERLAPPEDWINDOW, HWND(), "Program Manager");
        create("PMGroup", WS_CHILD, main, "Main");
        MSG msg;
        // Waiting for a message keeps the task alive, so its windows still exist while the test
        // searches for them from outside.
        return GetMessage(&msg, HWND(), 0, 0);
    });
    scheduler().run_until([] { return FindWindow("Progman", nullptr) != HWND(); });
    found = FindWindow("Progman", nullptr);
    EXPECT_TRUE(found);
    // The lower-case title also shows that titles match regardless of case.
    EXPECT_EQ(FindWindow(nullptr, "program manager"), found);
    EXPECT_FALSE(FindWindow("PMGroup", nullptr)) << "children are not searched";
    EXPECT_FALSE(FindWindow("Progman", "Other"));
}

TEST_F(WindowTreeTest, EnumChildWindowsReachesEveryDepthAndPassesTheParameter) {
    HWND main = create("Progman");
    HWND a = create("PMGroup", WS_CHILD, main);
    HWND a1 = create("PMGroup", WS_CHILD, a);
    HWND b = create("PMGroup", WS_CHILD, main);
    EXPECT_TRUE(EnumChildWindows(main, collect, 0));
    EXPECT_EQ(g_enumerated, (std::vector<HWND>{a, a1, b}))
        << "children in the order they were made";
    g_enumerated.clear();
    EnumChildWindows(main, collect, 2);
    EXPECT_EQ(g_enumerated.size(), 2u) << "a zero answer stops";
    // A handle that names no window makes the call fail instead of enumerating nothing
    // successfully.
    EXPECT_FALSE(EnumChildWindows(HWND(0x2222), collect, 0));
}

TEST_F(WindowTreeTest, EnumerationSkipsWindowsDestroyedByTheCallback) {
    HWND first = create("Progman");
    HWND second = create("Progman");
    HWND third = create("Progman");
    EnumWindows(collect_and_destroy_next, 0);
    // Top to bottom the windows are third, second, first. Visiting third destroys second, so the
    // enumeration must go on with first and not pass on a dead handle.
    EXPECT_EQ(g_enumerated, (std::vector<HWND>{third, first}));
    EXPECT_FALSE(IsWindow(second));
}

TEST_F(WindowTreeTest, EnumerationAcceptsAProcInstance) {
    HWND only = create("Progman");
    // The value from MakeProcInstance has to work as a callback just as the plain function pointer
    // does.
    FARPROC value = MakeProcInstance(reinterpret_cast<FARPROC>(collect), instance());
    EnumWindows(reinterpret_cast<WNDENUMPROC>(value), 0);
    EXPECT_EQ(g_enumerated, std::vector<HWND>{only});
}

TEST_F(WindowTreeTest, NewWindowsGoOnTopAndZOrderCanBeRearranged) {
    HWND a = create("Progman");
    HWND b = create("Progman");
    HWND c = create("Progman");
    auto order = [] {
        std::vector<HWND> seen;
        // The desktop's first child is the topmost window, and each GW_HWNDNEXT goes one lower.
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            seen.push_back(h);
        }
        return seen;
    };
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
    BringWindowToTop(a);
    EXPECT_EQ(order(), (std::vector<HWND>{a, c, b}));
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
    // The second argument names the window to go behind: c leaves the top and lands directly below
    // b.
    SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{b, c, a}));
    // SWP_NOZORDER overrides HWND_TOP, so the order must stay as it was.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(order(), (std::vector<HWND>{b, c, a}));
}

TEST_F(WindowTreeTest, TextRoundTripsThroughTheWindowProcedure) {
    HWND hwnd = create("PMGroup");
    SetWindowText(hwnd, "Accessories");
    EXPECT_EQ(received(hwnd, WM_SETTEXT).size(), 1u);
    char text[128];
    EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 11);
    EXPECT_STREQ(text, "Accessories");
    EXPECT_EQ(GetWindowTextLength(hwnd), 11);
    // Room for 4 characters holds 3 and the terminator; the result counts only the 3 copied.
    EXPECT_EQ(GetWindowText(hwnd, text, 4), 3);
    EXPECT_STREQ(text, "Acc");
    EXPECT_EQ(GetWindowText(HWND(0x3333), text, sizeof text), 0);
    // A failed call still empties the buffer, so the earlier "Acc" does not remain.
    EXPECT_STREQ(text, "");
}

TEST_F(WindowTreeTest, EnableWindowReportsThePreviousStateAndTellsTheWindow) {
    HWND hwnd = create("Progman");
    // The result says whether the window was disabled before the call, hence false the first time
    // and true for the next two.
    EXPECT_FALSE(EnableWindow(hwnd, FALSE));
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    EXPECT_TRUE(EnableWindow(hwnd, FALSE));
    EXPECT_TRUE(EnableWindow(hwnd, TRUE));
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    std::vector<Received> enables = received(hwnd, WM_ENABLE);
    // Three calls give two messages, because disabling an already disabled window changes nothing.
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].wparam, 0);
    EXPECT_EQ(enables[1].wparam, 1);
}

}  // namespace
}  // namespace platform::testing
