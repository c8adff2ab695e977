/*
 * Checks where windows lie and in what state they are shown: client areas, child positions,
 * SetWindowPos flags, show commands, icons and hit testing. Two tables drive parameterised tests,
 * one over frame styles and one over show commands. The tests create windows of a plain "Box"
 * class with known edges, act on them, and compare rectangles and state queries. Where a message
 * matters, such as WM_SIZE or WM_QUERYOPEN, the fixture's log or a handler supplies it.
 */
#include "user_test.h"

namespace platform::testing {
namespace {

class WindowGeometryTest : public UserTest {
  protected:
    void SetUp() override { register_class("Box"); }
};

// `frame_x` is taken off both sides and `frame_y` off the bottom; `top` is the upper frame
// together with any caption.
struct FrameCase {
    const char* name;
    DWORD style;
    int frame_x;
    int top;
    int frame_y;
};

class ClientAreaByStyle : public WindowGeometryTest,
                          public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ClientAreaByStyle, ClientAreaIsTheWindowLessFrameAndCaption) {
    const FrameCase& c = GetParam();
    HWND hwnd =
        CreateWindow("Box", "", c.style, 50, 60, 250, 150, HWND(), HMENU(), instance(), nullptr);
    RECT window;
    RECT client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(window.left, 50);
    // Top 60 plus height 150.
    EXPECT_EQ(window.bottom, 210);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height. With the
    // one-pixel border they are 250 - 2 = 248 and 150 - 1 - 1 = 148.
    EXPECT_EQ(client.right, 250 - 2 * c.frame_x);
    EXPECT_EQ(client.bottom, 150 - c.top - c.frame_y);
    POINT origin{0, 0};
    // Maps the client origin to the screen, which shows that the frame was taken off the correct
    // sides and not just off the total size.
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(origin.x, 50 + c.frame_x);
    EXPECT_EQ(origin.y, 60 + c.top);
}

// The metrics are read while gtest builds the parameters, before a fixture exists, so
// GetSystemMetrics has to answer without one. The case names become part of test names and may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Styles, ClientAreaByStyle,
    ::testing::Values(FrameCase{"overlapped_window", WS_OVERLAPPEDWINDOW,
                                GetSystemMetrics(SM_CXFRAME),
                                GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION),
                                GetSystemMetrics(SM_CYFRAME)},
                      FrameCase{"dialog_frame", WS_POPUP | WS_DLGFRAME,
                                GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME),
                                GetSystemMetrics(SM_CYDLGFRAME)},
                      FrameCase{"caption", WS_POPUP | WS_CAPTION, GetSystemMetrics(SM_CXBORDER),
                                GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYCAPTION),
                                GetSystemMetrics(SM_CYBORDER)},
                      FrameCase{"border", WS_POPUP | WS_BORDER, 1, 1, 1},
                      FrameCase{"bare_popup", WS_POPUP, 0, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(WindowGeometryTest, ChildrenArePlacedInTheirParentsClientArea) {
    HWND parent = CreateWindow("Box", "", WS_POPUP | WS_BORDER, 100, 100, 300, 200, HWND(), HMENU(),
                               instance(), nullptr);
    HWND child =
        CreateWindow("Box", "", WS_CHILD, 12, 12, 50, 20, parent, HMENU(101), instance(), nullptr);
    RECT rect;
    GetWindowRect(child, &rect);
    // Parent edge 100, plus its border of 1, plus the child's own 12.
    EXPECT_EQ(rect.left, 113);
    EXPECT_EQ(rect.top, 113);
    // For a child window, CreateWindow's menu argument carries the control id.
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 101);
    MoveWindow(child, 14, 17, 80, 30, TRUE);
    GetWindowRect(child, &rect);
    // 100 + 1 + 14 = 115, and a width of 80 puts the right edge at 195.
    EXPECT_EQ(rect.left, 115);
    EXPECT_EQ(rect.right, 195);
    std::vector<Received> sizes = received(child, WM_SIZE);
    // Creation sent no WM_SIZE here, so the single one comes from the move. It carries the client
    // size, equal to the window size because the child has no frame.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].lparam, MAKELPARAM(80, 30));
}

TEST_F(WindowGeometryTest, SetWindowPosLeavesAloneWhatItsFlagsSay) {
    HWND hwnd = create("Box", WS_POPUP);
    // SWP_NOSIZE makes the 70 and 80 count for nothing: the width stays at the 200 that create()
    // gave.
    SetWindowPos(hwnd, HWND(), 5, 6, 70, 80, SWP_NOSIZE | SWP_NOZORDER);
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.right - rect.left, 200);
    // The reverse: the size is taken, and the 99s are ignored, so left stays at 5.
    SetWindowPos(hwnd, HWND(), 99, 99, 70, 80, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.bottom - rect.top, 80);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    // The zeros have no effect with both flags set; this call changes visibility alone.
    SetWindowPos(hwnd, HWND(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    SetWindowPos(hwnd, HWND(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

// `initial` is added to WS_OVERLAPPEDWINDOW at creation, and the three flags give the state
// expected after `command`.
struct ShowCase {
    const char* name;
    DWORD initial;  // WS_VISIBLE, WS_MINIMIZE, WS_MAXIMIZE or 0
    int command;
    bool visible;
    bool iconic;
    bool zoomed;
};

class ShowCommands : public WindowGeometryTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowCommands, ShowCommandKeepsOrChangesTheState) {
    const ShowCase& c = GetParam();
    HWND hwnd = create("Box", WS_OVERLAPPEDWINDOW | c.initial);
    bool was_visible = IsWindowVisible(hwnd);
    // ShowWindow returns whether the window was visible before the call, not whether the command
    // succeeded.
    EXPECT_EQ(ShowWindow(hwnd, c.command) != FALSE, was_visible);
    EXPECT_EQ(IsWindowVisible(hwnd) != FALSE, c.visible);
    EXPECT_EQ(IsIconic(hwnd) != FALSE, c.iconic);
    EXPECT_EQ(IsZoomed(hwnd) != FALSE, c.zoomed);
}

// The minimised and maximised starting states include WS_VISIBLE, because being an icon or
// maximised is tracked apart from being shown.
constexpr DWORD shown = WS_VISIBLE;
constexpr DWORD minimised = WS_VISIBLE | WS_MINIMIZE;
constexpr DWORD maximised = WS_VISIBLE | WS_MAXIMIZE;

// Hiding and plain showing leave an icon or a maximised window as it is, so a hidden window can
// still be iconic. The normal, restore and no-activate commands clear that state. Minimising a
// window that was hidden also shows it.
INSTANTIATE_TEST_SUITE_P(
    Commands, ShowCommands,
    ::testing::Values(ShowCase{"hide", shown, SW_HIDE, false, false, false},
                      ShowCase{"hide_keeps_icon", minimised, SW_HIDE, false, true, false},
                      ShowCase{"show_keeps_icon", minimised, SW_SHOW, true, true, false},
                      ShowCase{"showna_keeps_icon", minimised, SW_SHOWNA, true, true, false},
                      ShowCase{"show_keeps_maximised", maximised, SW_SHOW, true, false, true},
                      ShowCase{"shownormal_restores", minimised, SW_SHOWNORMAL, true, false, false},
                      ShowCase{"restore_restores", maximised, SW_RESTORE, true, false, false},
                      ShowCase{"shownoactivate_restores", minimised, SW_SHOWNOACTIVATE, true, false,
                               false},
                      ShowCase{"minimize_shows", 0, SW_MINIMIZE, true, true, false},
                      ShowCase{"showminimized", shown, SW_SHOWMINIMIZED, true, true, false},
                      ShowCase{"showminnoactive", shown, SW_SHOWMINNOACTIVE, true, true, false},
                      ShowCase{"maximize", minimised, SW_SHOWMAXIMIZED, true, false, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(WindowGeometryTest, MinimisedWindowsOccupyIconSlotsAndRestoreToTheirPlace) {
    HWND first = create("Box", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND second = create("Box", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ShowWindow(first, SW_MINIMIZE);
    ShowWindow(second, SW_MINIMIZE);
    RECT a;
    RECT b;
    GetWindowRect(first, &a);
    GetWindowRect(second, &b);
    EXPECT_EQ(a.right - a.left, GetSystemMetrics(SM_CXICON));
    // Icons take neighbouring slots in the order the windows were minimised, one spacing apart.
    EXPECT_EQ(b.left - a.left, GetSystemMetrics(SM_CXICONSPACING));
    // The slots lie in the lower half of the screen.
    EXPECT_GT(a.top, GetSystemMetrics(SM_CYSCREEN) / 2);
    // The last WM_SIZE is the one that matters, as earlier ones may belong to the window's
    // creation.
    EXPECT_EQ(received(first, WM_SIZE).back().wparam, SIZE_MINIMIZED);

    // OpenIcon first asks the window with WM_QUERYOPEN and restores it if the answer allows.
    EXPECT_TRUE(OpenIcon(first));
    EXPECT_EQ(received(first, WM_QUERYOPEN).size(), 1u);
    GetWindowRect(first, &a);
    // Back at the place from create(): left 10 and bottom 20 + 100 = 120.
    EXPECT_EQ(a.left, 10);
    EXPECT_EQ(a.bottom, 120);
    EXPECT_FALSE(OpenIcon(first)) << "no longer minimised";
}

TEST_F(WindowGeometryTest, AnUnknownShowCommandFailsAndChangesNothing) {
    HWND hwnd = create("Box", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // The window is visible, so a known command would have returned TRUE; FALSE shows that 42 was
    // turned down.
    EXPECT_FALSE(ShowWindow(hwnd, 42));
    EXPECT_TRUE(IsWindowVisible(hwnd));
}

TEST_F(WindowGeometryTest, AnIconThatRefusesToOpenStaysMinimised) {
    HWND hwnd = create("Box", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE);
    // Answering 0 to WM_QUERYOPEN refuses the opening; other messages go on to the default
    // handling.
    on([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_QUERYOPEN ? std::optional<LRESULT>(0) : std::nullopt;
    });
    EXPECT_FALSE(OpenIcon(hwnd));
    EXPECT_TRUE(IsIconic(hwnd));
}

TEST_F(WindowGeometryTest, WindowFromPointFindsTheDeepestVisibleWindow) {
    // `back` covers 0 to 300 and `front`, created later and so above it, 200 to 400. The child
    // spans 10 to 60 on both axes, and the unnamed one at 100 to 150 is left hidden.
    HWND back = CreateWindow("Box", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, HWND(), HMENU(),
                             instance(), nullptr);
    HWND front = CreateWindow("Box", "", WS_POPUP | WS_VISIBLE, 200, 200, 200, 200, HWND(), HMENU(),
                              instance(), nullptr);
    HWND child = CreateWindow("Box", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, back, HMENU(),
                              instance(), nullptr);
    CreateWindow("Box", "", WS_CHILD, 100, 100, 50, 50, back, HMENU(), instance(), nullptr);
    struct Case {
        POINT point;
        HWND expected;
    };
    // 250,250 lies in both popups and goes to the upper one. 110,110 falls on the hidden child,
    // which is passed over for its parent. 500,10 is outside both popups and belongs to the
    // desktop.
    for (auto [point, expected] :
         {Case{{20, 20}, child}, Case{{250, 250}, front}, Case{{110, 110}, back},
          Case{{500, 10}, GetDesktopWindow()}, Case{{5, 5}, back}}) {
        EXPECT_EQ(WindowFromPoint(point), expected) << point.x << "," << point.y;
    }
    // The point still lies in the enabled child, but the search stops at the disabled parent.
    EnableWindow(back, FALSE);
    EXPECT_EQ(WindowFromPoint(POINT{20, 20}), back) << "nothing inside a disabled window";
}

}  // namespace
}  // namespace platform::testing
