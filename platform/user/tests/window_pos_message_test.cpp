/*
 * Checks which position messages a window gets, in what order and with what WINDOWPOS contents,
 * when it is moved, sized, restacked, shown, hidden, minimised, maximised or restored. A hook
 * installed in SetUp copies the WINDOWPOS as each message arrives and lets a test edit an
 * announced change through changing_. Tests that compare whole message sequences create their
 * windows first and then call clear(), so that creation traffic is not counted. They then make a
 * change and read back the fixture's message log and the copied positions. A parameterised suite
 * runs the same checks over a table of different changes.
 */
#include "user_test.h"

namespace platform::testing {
namespace {

// One WM_WINDOWPOSCHANGING or WM_WINDOWPOSCHANGED with the WINDOWPOS as it was then.
struct PosMessage {
    UINT message;
    WINDOWPOS pos;
};

class WindowPosMessageTest : public UserTest {
  protected:
    void SetUp() override {
        register_class("Box");
        on([this](HWND hwnd, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
            if (message == WM_WINDOWPOSCHANGING || message == WM_WINDOWPOSCHANGED) {
                auto* pos = reinterpret_cast<WINDOWPOS*>(lparam);
                // Copied before changing_ runs, so a WM_WINDOWPOSCHANGING entry holds what was
                // proposed, not what the test made of it.
                positions_.push_back({message, *pos});
                // Only the announcement can be edited; by WM_WINDOWPOSCHANGED the change has been
                // made.
                if (message == WM_WINDOWPOSCHANGING && changing_ && hwnd == pos->hwnd) {
                    changing_(*pos);
                }
            }
            // An empty answer leaves the message to its default handling, which the tests need for
            // WM_MOVE and WM_SIZE to follow.
            return std::nullopt;
        });
    }

    // The messages USER sent the window about its place, in order.
    std::vector<UINT> placement_messages(HWND hwnd) const {
        // Narrows the fixture's log to one window and four messages, so a test can compare the
        // whole vector without unrelated messages in between.
        std::vector<UINT> out;
        for (const Received& entry : received()) {
            if (entry.hwnd == hwnd &&
                (entry.message == WM_WINDOWPOSCHANGING || entry.message == WM_WINDOWPOSCHANGED ||
                 entry.message == WM_MOVE || entry.message == WM_SIZE)) {
                out.push_back(entry.message);
            }
        }
        return out;
    }
    // Gives the earliest recorded position for the message, whichever window it went to. The
    // reference points into positions_, so it must not be used after clear() or after another
    // position message has been recorded. If there is no entry the test is marked as failed, and a
    // static object keeps the returned reference valid.
    const WINDOWPOS& first(UINT message) const {
        for (const PosMessage& entry : positions_) {
            if (entry.message == message) {
                return entry.pos;
            }
        }
        static const WINDOWPOS none;
        ADD_FAILURE() << "no message " << message;
        return none;
    }
    // Both logs have to be emptied together; otherwise first() could answer with a position left
    // over from creating the window.
    void clear() {
        received().clear();
        positions_.clear();
    }

    std::vector<PosMessage> positions_;
    // Stands in for a window procedure that alters an announced change; while it is empty, the
    // proposal goes through as it is.
    std::function<void(WINDOWPOS&)> changing_;
};

TEST_F(WindowPosMessageTest, MovingAndSizingIsAnnouncedReportedThenMovedAndSized) {
    HWND hwnd = create("Box", WS_POPUP | WS_VISIBLE);
    clear();
    SetWindowPos(hwnd, HWND(), 30, 40, 120, 90, SWP_NOZORDER);
    // WM_MOVE and WM_SIZE come from the default handling of WM_WINDOWPOSCHANGED, so they cannot
    // precede it.
    EXPECT_EQ(placement_messages(hwnd),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    const WINDOWPOS& changed = first(WM_WINDOWPOSCHANGED);
    EXPECT_EQ(changed.hwnd, hwnd);
    EXPECT_EQ(changed.x, 30);
    EXPECT_EQ(changed.y, 40);
    EXPECT_EQ(changed.cx, 120);
    EXPECT_EQ(changed.cy, 90);
    // Of the three flags only the caller's own SWP_NOZORDER may remain, because both the place and
    // the size really changed.
    EXPECT_EQ(changed.flags & (SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER), SWP_NOZORDER);
    // A plain popup has no frame, so the client origin and client size these messages carry equal
    // the window's own numbers.
    EXPECT_EQ(received(hwnd, WM_MOVE).back().lparam, MAKELPARAM(30, 40));
    EXPECT_EQ(received(hwnd, WM_SIZE).back().lparam, MAKELPARAM(120, 90));
}

TEST_F(WindowPosMessageTest, WhatDoesNotChangeIsFlaggedAndOnlyTheChangeIsNotified) {
    HWND hwnd = create("Box", WS_POPUP);
    clear();
    // Only the width differs from what create() gave the window: 300 instead of 200, still 100
    // high at 10,20.
    SetWindowPos(hwnd, HWND(), 10, 20, 300, 100, SWP_NOZORDER);
    // The caller did not pass SWP_NOMOVE; it is added because the requested place equals the
    // current one, and it is already there when the window is asked.
    EXPECT_EQ(first(WM_WINDOWPOSCHANGING).flags & (SWP_NOMOVE | SWP_NOSIZE), SWP_NOMOVE)
        << "the window is already at 10,20";
    EXPECT_EQ(placement_messages(hwnd),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE}));
    clear();
    // The same call again: the window is still asked, but with place, size and z-order all
    // unchanged there is no report and no WM_SIZE.
    SetWindowPos(hwnd, HWND(), 10, 20, 300, 100, SWP_NOZORDER);
    EXPECT_EQ(placement_messages(hwnd), std::vector<UINT>{WM_WINDOWPOSCHANGING})
        << "nothing changed, so nothing is reported";
}

TEST_F(WindowPosMessageTest, TheChangeFollowsWhatTheProcedureMadeOfIt) {
    HWND hwnd = create("Box", WS_POPUP | WS_VISIBLE);
    // Of the requested 70,80 and 400 by 50, the added SWP_NOMOVE discards the place and the limit
    // cuts 400 to 150; the height of 50 goes through.
    changing_ = [](WINDOWPOS& pos) {
        pos.cx = std::min<int16_t>(pos.cx, 150);
        pos.flags |= SWP_NOMOVE;
    };
    clear();
    MoveWindow(hwnd, 70, 80, 400, 50, TRUE);
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 10) << "the procedure kept the window in place";
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right - rect.left, 150) << "and limited its width";
    EXPECT_EQ(rect.bottom - rect.top, 50);
    EXPECT_EQ(first(WM_WINDOWPOSCHANGED).cx, 150);
    // WM_MOVE is missing because the flag the procedure added counts just like one from the
    // caller.
    EXPECT_EQ(placement_messages(hwnd),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE}));
}

TEST_F(WindowPosMessageTest, AProcedureThatHandlesTheReportItselfGetsNoMoveOrSize) {
    HWND hwnd = create("Box", WS_POPUP);
    on([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Answering with a value ends the handling of the report, so the default code that would
        // send WM_MOVE and WM_SIZE does not run.
        return message == WM_WINDOWPOSCHANGED ? std::optional<LRESULT>(0) : std::nullopt;
    });
    clear();
    MoveWindow(hwnd, 1, 2, 3, 4, TRUE);
    EXPECT_EQ(placement_messages(hwnd),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
}

// One row of the table below: a change to make, and the flags and WM_SIZE it must lead to. The
// second window is there for changes that need a neighbour in the z-order.
struct ChangeCase {
    const char* name;
    std::function<void(HWND window, HWND other)> change;
    UINT flags_set;    // in the reported WINDOWPOS
    UINT flags_clear;  // not in it
    WPARAM size_kind;  // of the WM_SIZE that follows, or -1 for none
    // With the default the window starts hidden, which is why the minimise and maximise rows also
    // expect SWP_SHOWWINDOW. The hide row needs a visible window, or there would be nothing to
    // hide.
    DWORD shown = 0;   // WS_VISIBLE for a window that starts visible
};

class EveryChangeIsAnnounced : public WindowPosMessageTest,
                               public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EveryChangeIsAnnounced, ChangeIsAnnouncedAndReported) {
    const ChangeCase& c = GetParam();
    HWND window = create("Box", WS_OVERLAPPEDWINDOW | c.shown);
    HWND other = create("Box", WS_OVERLAPPEDWINDOW);
    clear();
    c.change(window, other);
    std::vector<UINT> sequence = placement_messages(window);
    // Stops the test here if messages are missing, since the next lines index the vector. WM_MOVE
    // and WM_SIZE may follow the first two.
    ASSERT_GE(sequence.size(), 2u);
    EXPECT_EQ(sequence[0], WM_WINDOWPOSCHANGING);
    EXPECT_EQ(sequence[1], WM_WINDOWPOSCHANGED);
    const WINDOWPOS& changed = first(WM_WINDOWPOSCHANGED);
    // Only the listed bits are checked; other flags may be present without failing the case.
    EXPECT_EQ(changed.flags & c.flags_set, c.flags_set);
    EXPECT_EQ(changed.flags & c.flags_clear, 0u);
    std::vector<Received> sizes = received(window, WM_SIZE);
    if (c.size_kind == static_cast<WPARAM>(-1)) {
        EXPECT_TRUE(sizes.empty());
    } else {
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(sizes[0].wparam, c.size_kind);
    }
}

// Matches the cast in the test body and differs from every SIZE_ value, so it can mean that no
// WM_SIZE is expected.
constexpr WPARAM no_size = static_cast<WPARAM>(-1);

INSTANTIATE_TEST_SUITE_P(
    Changes, EveryChangeIsAnnounced,
    ::testing::Values(
        ChangeCase{"move_window", [](HWND w, HWND) { MoveWindow(w, 5, 5, 200, 100, TRUE); },
                   SWP_NOSIZE | SWP_NOZORDER, SWP_NOMOVE, no_size},
        ChangeCase{"restack",
                   [](HWND w, HWND o) {
                       // The other window was created later and so lies directly above this one.
                       // Sending it to the bottom first makes the next call a real change: the
                       // order goes from o, w to w, o and back to o, w. Without this step w would
                       // already be in the requested place.
                       SetWindowPos(o, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
                       SetWindowPos(w, o, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
                   },
                   SWP_NOMOVE | SWP_NOSIZE, SWP_NOZORDER, no_size},
        ChangeCase{"bring_to_top", [](HWND w, HWND) { BringWindowToTop(w); },
                   SWP_NOMOVE | SWP_NOSIZE, SWP_NOZORDER, no_size},
        ChangeCase{"show", [](HWND w, HWND) { ShowWindow(w, SW_SHOWNA); },
                   SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE, SWP_HIDEWINDOW, no_size},
        ChangeCase{"minimise", [](HWND w, HWND) { ShowWindow(w, SW_SHOWMINNOACTIVE); },
                   SWP_SHOWWINDOW, SWP_NOMOVE | SWP_NOSIZE, SIZE_MINIMIZED},
        ChangeCase{"maximise", [](HWND w, HWND) { ShowWindow(w, SW_SHOWMAXIMIZED); },
                   SWP_SHOWWINDOW, SWP_NOMOVE | SWP_NOSIZE, SIZE_MAXIMIZED},
        ChangeCase{"hide", [](HWND w, HWND) { ShowWindow(w, SW_HIDE); }, SWP_HIDEWINDOW,
                   SWP_SHOWWINDOW, no_size, WS_VISIBLE}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(WindowPosMessageTest, AMinimisedWindowIsRestoredToWhereItWasAsTheRestoreSays) {
    HWND hwnd = create("Box", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE);
    clear();
    ShowWindow(hwnd, SW_RESTORE);
    // The announcement must carry the normal rectangle that create() asked for, not the place of
    // the icon the window is leaving.
    const WINDOWPOS& changing = first(WM_WINDOWPOSCHANGING);
    EXPECT_EQ(changing.x, 10);
    EXPECT_EQ(changing.y, 20);
    EXPECT_EQ(changing.cx, 200);
    EXPECT_EQ(changing.cy, 100);
    EXPECT_EQ(received(hwnd, WM_SIZE).back().wparam, SIZE_RESTORED);
}

TEST_F(WindowPosMessageTest, AnotherTasksWindowIsAskedInItsOwnTaskAndCanChangeTheMove) {
    register_class("Test");
    HWND served;
    TaskId owner = serving_task("owner", served, WS_POPUP | WS_VISIBLE);
    // Lets the serving task create its window and go idle, so that the handle is filled in before
    // it is used and changing_ cannot affect the creation.
    run_expecting(RunOutcome::Idle);
    changing_ = [](WINDOWPOS& pos) { pos.x = 0; };
    clear();
    task("mover", [&] {
        MoveWindow(served, 50, 60, 100, 100, TRUE);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    std::vector<Received> changing = received(served, WM_WINDOWPOSCHANGING);
    ASSERT_EQ(changing.size(), 1u);
    // The move is called from the mover task, yet the procedure must run in the task that owns the
    // window.
    EXPECT_EQ(changing[0].task, owner);
    RECT rect;
    GetWindowRect(served, &rect);
    // The requested 50 was replaced by the procedure's 0, while the untouched 60 went through, so
    // the edit made in one task reached the caller in another.
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 60);
}

TEST_F(WindowPosMessageTest, AWindowDestroyedWhileAnnouncedIsLeftAlone) {
    HWND hwnd = create("Box", WS_POPUP);
    // The window disappears while SetWindowPos is waiting for its answer, so the call has to check
    // the handle again before applying or reporting anything.
    changing_ = [](WINDOWPOS& pos) { DestroyWindow(pos.hwnd); };
    EXPECT_FALSE(SetWindowPos(hwnd, HWND(), 1, 1, 1, 1, SWP_NOZORDER));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(received(hwnd, WM_WINDOWPOSCHANGED).empty());
}

}  // namespace
}  // namespace platform::testing
