/*
 * Checks how invalid areas of windows turn into paint messages, when those messages arrive and in
 * which task, and where device contexts come from and how they are clipped. A test usually starts
 * from a window with nothing left to paint, invalidates or shows it, and then looks at the
 * messages retrieved or at those the fixture recorded. Code that needs a message queue runs in a
 * task and leaves its findings in captured locals, which are read after run_expecting. The last
 * tests put a recording provider in place of the default one and read pixels back from the screen.
 */
#include "kernel/core/session_clock.h"
#include "user/paint/window_dc_provider.h"
#include "user_test.h"

namespace platform::testing {
namespace {

class PaintTest : public UserTest {
  protected:
    void SetUp() override { register_class("Test"); }

    HWND visible_window() {
        // A popup without a border, so its client area is the full 100 by 80 that later
        // expectations count on.
        HWND hwnd = CreateWindow("Test", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, HWND(), HMENU(),
                                 instance(), nullptr);
        // A window created visible starts out needing paint. Clearing that leaves the update area
        // to what the test itself invalidates.
        ValidateRect(hwnd, nullptr);
        return hwnd;
    }

    // Retrieves and dispatches what the calling task has waiting; the messages in order.
    static std::vector<UINT> dispatch_waiting() {
        std::vector<UINT> seen;
        MSG msg;
        // PM_REMOVE does not take a WM_PAINT away: it comes back until the window is validated.
        // The loop therefore ends only if the window procedures validate what they are sent.
        while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD)) {
            seen.push_back(msg.message);
            DispatchMessage(&msg);
        }
        return seen;
    }
};

TEST_F(PaintTest, RetrievalOrderIsPostedQuitPaintTimer) {
    std::vector<UINT> order;
    task("painter", [&] {
        HWND hwnd = visible_window();
        // The four are made ready in the reverse of the order expected, timer first and posted
        // message last, so order of arrival cannot explain the result.
        SetTimer(hwnd, 1, 10, nullptr);
        // Brings the clock to the timer's 10, so that the timer is due.
        Session::current().service<SessionClock>().advance(10);
        InvalidateRect(hwnd, nullptr, FALSE);
        PostQuitMessage(0);
        PostMessage(hwnd, WM_USER, 0, 0);
        MSG msg;
        // PeekMessage returns true for WM_QUIT as well, where GetMessage would return zero, so the
        // loop goes on past it. The limit of four stops it after one message of each kind.
        for (int i = 0; i < 4 && PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD); ++i) {
            order.push_back(msg.message);
            if (msg.message == WM_PAINT) {
                // Otherwise WM_PAINT would be retrieved again in fourth place and keep the timer
                // message back.
                ValidateRect(hwnd, nullptr);
            }
        }
        DestroyWindow(hwnd);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_QUIT, WM_PAINT, WM_TIMER}));
}

TEST_F(PaintTest, PaintRepeatsUntilTheUpdateAreaIsValidated) {
    int paints = 0;
    task("painter", [&] {
        HWND hwnd = visible_window();
        InvalidateRect(hwnd, nullptr, FALSE);
        MSG msg;
        // Nothing is validated in this loop, so it would not end without the limit of three.
        for (int i = 0; i < 3 && PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD); ++i) {
            paints += msg.message == WM_PAINT;
        }
        EXPECT_EQ(paints, 3);
        // msg still holds the last WM_PAINT retrieved.
        DispatchMessage(&msg);
        EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD))
            << "the default procedure validates";
        DestroyWindow(hwnd);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
}

TEST_F(PaintTest, BeginPaintHandsOverTheUpdateAreaAndErasesWhenAsked) {
    HWND hwnd = visible_window();
    RECT first{10, 10, 20, 20};
    RECT second{30, 5, 40, 15};
    InvalidateRect(hwnd, &first, FALSE);
    // Asking for an erase with the second area alone is enough to make the whole paint erase.
    InvalidateRect(hwnd, &second, TRUE);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    PAINTSTRUCT paint;
    BeginPaint(hwnd, &paint);
    EndPaint(hwnd, &paint);
    // The paint rectangle bounds both areas: 10..20 by 10..20 and 30..40 by 5..15 give 10..40 by
    // 5..20.
    EXPECT_EQ(paint.rcPaint.left, 10);
    EXPECT_EQ(paint.rcPaint.top, 5);
    EXPECT_EQ(paint.rcPaint.right, 40);
    EXPECT_EQ(paint.rcPaint.bottom, 20);
    EXPECT_EQ(received(hwnd, WM_ERASEBKGND).size(), 1u);
    EXPECT_TRUE(paint.fErase) << "the class has no brush, so the window must erase";
    // BeginPaint has emptied the update area.
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

TEST_F(PaintTest, AnInvalidationWithoutEraseSendsNoEraseMessage) {
    HWND hwnd = visible_window();
    // Drops what was recorded while the window was made, so an erase from then is not counted.
    received().clear();
    InvalidateRect(hwnd, nullptr, FALSE);
    PAINTSTRUCT paint;
    BeginPaint(hwnd, &paint);
    EndPaint(hwnd, &paint);
    EXPECT_TRUE(received(hwnd, WM_ERASEBKGND).empty());
    EXPECT_FALSE(paint.fErase);
    EXPECT_EQ(paint.rcPaint.right, 100);
}

TEST_F(PaintTest, ValidatingAStripShrinksTheUpdateArea) {
    HWND hwnd = visible_window();
    InvalidateRect(hwnd, nullptr, FALSE);
    // The strip spans the full width, so what remains is the rectangle from row 30 to 80. A
    // narrower one would leave the bounds as they were.
    RECT top_strip{0, 0, 100, 30};
    ValidateRect(hwnd, &top_strip);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_EQ(update.top, 30);
    EXPECT_EQ(update.bottom, 80);
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceInTheOwnersTaskAndOnlyWhenNeeded) {
    HWND hwnd;
    TaskId owner = task("owner", [&] {
        hwnd = visible_window();
        MSG msg;
        // The filter keeps WM_PAINT from being retrieved here, but while it waits the task still
        // handles messages sent to its window. A recorded paint must therefore come from
        // UpdateWindow.
        while (GetMessage(&msg, HWND(), WM_USER, WM_USER)) {
        }
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    received().clear();
    task("updater", [&] {
        // Nothing needs painting yet, so this call must send nothing; the one paint expected
        // belongs to the second call.
        UpdateWindow(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    std::vector<Received> paints = received(hwnd, WM_PAINT);
    ASSERT_EQ(paints.size(), 1u);
    // The message is handled in the task that owns the window, although another task called
    // UpdateWindow.
    EXPECT_EQ(paints[0].task, owner);
}

TEST_F(PaintTest, HiddenWindowsAreNotPaintedAndShowingRepaintsThem) {
    HWND hwnd;
    std::vector<UINT> seen;
    task("owner", [&] {
        hwnd = create("Test", WS_POPUP);
        InvalidateRect(hwnd, nullptr, TRUE);
        MSG msg;
        // The window has an update area, but while it is hidden that yields no message.
        EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD));
        // Empties the update area, so the WM_PAINT seen later can come from showing the window and
        // nothing else.
        ValidateRect(hwnd, nullptr);
        ShowWindow(hwnd, SW_SHOW);
        seen = dispatch_waiting();
        DestroyWindow(hwnd);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(seen, std::vector<UINT>{WM_PAINT});
}

TEST_F(PaintTest, AMinimisedWindowWithAClassIconAsksForWmPaintIcon) {
    register_class_with_icon("Iconic", HICON(0x0200));
    std::vector<UINT> seen;
    task("owner", [&] {
        HWND hwnd = create("Iconic", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE);
        seen = dispatch_waiting();
        DestroyWindow(hwnd);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    // The whole list is compared, so a WM_PAINT beside the icon message would fail too.
    EXPECT_EQ(seen, std::vector<UINT>{WM_PAINTICON});
}

TEST_F(PaintTest, HidingAndShowingAMinimisedChildRepaintsItAsAnIconAndKeepsItMinimised) {
    register_class_with_icon("PMGroup", HICON(0x0200));
    HWND group;
    std::vector<UINT> seen;
    TaskId owner = task("program manager", [&] {
        HWND frame = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        group = create("PMGroup", WS_CHILD | WS_VISIBLE | WS_MINIMIZE | WS_OVERLAPPEDWINDOW, frame);
        MSG msg;
        // The loop has no way out: the owner must still be there to serve the window when the
        // other task hides and shows it.
        for (;;) {
            GetMessage(&msg, HWND(), 0, 0);
            if (msg.hwnd == group) {
                // Sees retrieved messages only; those sent go straight to the window procedure.
                seen.push_back(msg.message);
            }
            DispatchMessage(&msg);
        }
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    // Forgets the messages that came from creating the windows.
    seen.clear();
    task("host", [&] {
        ShowWindow(group, SW_HIDE);
        // SW_SHOW shows a window in its present state, so a minimised one stays minimised, where
        // SW_SHOWNORMAL would restore it.
        ShowWindow(group, SW_SHOW);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    EXPECT_TRUE(IsIconic(group));
    EXPECT_EQ(seen, std::vector<UINT>{WM_PAINTICON});
    EXPECT_EQ(received(group, WM_PAINTICON).back().task, owner);
}

// Stands in for the drawing side: notes the calls in order and hands out one fixed handle, so the
// test can tell who asked for a context and whether the same one came back.
class RecordingDcProvider : public WindowDcProvider {
  public:
    HDC get(HWND hwnd, const RECT& clip, std::span<const RECT>) override {
        // The right edge is enough to show which area was asked for: 100 for the whole client area
        // of the test window.
        calls.push_back("get " + std::to_string(hwnd.value()) + " " + std::to_string(clip.right));
        return HDC(0x0ABC);
    }
    bool release(HWND hwnd, HDC dc) override {
        calls.push_back("release " + std::to_string(hwnd.value()) + " " +
                        std::to_string(dc.value()));
        return true;
    }
    std::vector<std::string> calls;
};

TEST_F(PaintTest, DeviceContextsComeFromTheProviderInPlace) {
    HWND hwnd = visible_window();
    HDC drawing = GetDC(hwnd);
    EXPECT_TRUE(drawing) << "the drawing subsystem's window contexts are the default";
    EXPECT_EQ(ReleaseDC(hwnd, drawing), 1);
    // The context has already been given back, so a second release reports failure.
    EXPECT_EQ(ReleaseDC(hwnd, drawing), 0);
    RecordingDcProvider provider;
    // The source is given a pointer to a local, so it must be taken out again before the test
    // ends.
    session().service<WindowDcSource>().set_provider(&provider);
    InvalidateRect(hwnd, nullptr, FALSE);
    PAINTSTRUCT paint;
    EXPECT_EQ(BeginPaint(hwnd, &paint), HDC(0x0ABC));
    EndPaint(hwnd, &paint);
    HDC dc = GetDC(hwnd);
    ReleaseDC(hwnd, dc);
    session().service<WindowDcSource>().set_provider(nullptr);
    // With no provider in place there is no context to be had.
    EXPECT_FALSE(GetDC(hwnd));
    std::string id = std::to_string(hwnd.value());
    // BeginPaint and EndPaint make the first pair of calls, GetDC and ReleaseDC the second. 2748
    // is 0x0ABC in decimal.
    EXPECT_EQ(provider.calls,
              (std::vector<std::string>{"get " + id + " 100", "release " + id + " 2748",
                                        "get " + id + " 100", "release " + id + " 2748"}));
}

TEST_F(PaintTest, AChildDrawsOnlyInsideItsParentsClientArea) {
    COLORREF inside = 0, right_of_parent = 0, below_parent = 0, blank = 0;
    task("painter", [&] {
        HDC screen = GetDC(HWND());
        RECT all{0, 0, 200, 200};
        FillRect(screen, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        // Taken before the windows exist, as the colour of pixels nobody has drawn on.
        blank = GetPixel(screen, 70, 35);
        HWND parent = CreateWindow("Test", "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 40, HWND(),
                                   HMENU(), instance(), nullptr);
        // The parent covers 10..60 by 10..50 of the screen. The child's position counts from
        // there, so it takes 40..80 by 30..70, of which 40..60 by 30..50 lies inside the parent.
        HWND child = CreateWindow("Test", "", WS_CHILD | WS_VISIBLE, 30, 20, 40, 40, parent,
                                  HMENU(1), instance(), nullptr);
        ValidateRect(parent, nullptr);
        ValidateRect(child, nullptr);
        HDC dc = GetDC(child);
        RECT whole{0, 0, 40, 40};
        FillRect(dc, &whole, HBRUSH(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(child, dc);
        // All three points lie within the child's own rectangle. The first is also inside the
        // parent, the second is past its right edge at 60 and the third below its bottom edge at
        // 50.
        inside = GetPixel(screen, 45, 35);
        right_of_parent = GetPixel(screen, 70, 35);
        below_parent = GetPixel(screen, 45, 60);
        ReleaseDC(HWND(), screen);
        DestroyWindow(parent);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    EXPECT_NE(inside, blank);
    EXPECT_EQ(right_of_parent, blank);
    EXPECT_EQ(below_parent, blank);
}

}  // namespace
}  // namespace platform::testing
