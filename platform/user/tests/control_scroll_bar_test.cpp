/*
 * Checks the scrollbar control by its stored range and position and by the scroll messages its
 * parent receives. The bar reports what the user asks for but does not move its own thumb; the
 * position changes only through SetScrollPos, so the final SB_ENDSCROLL still carries the old
 * value. The fixture keeps the parent of the last opened bar, and the recorded messages are read
 * from there.
 */
#include "control_fixture.h"

namespace platform::testing {
namespace {

// A 200 × 20 horizontal bar: arrows at 0..19 and 180..199, the thumb 20 wide in between.
class ScrollBarTest : public ControlTest {
  protected:
    HWND open_bar(DWORD style = SBS_HORZ, RECT place = {10, 10, 210, 30}) {
        HWND bar;
        parent_ = open_parent(
            [&](HWND parent) { bar = control(parent, "scrollbar", "", style, place, 9); });
        return bar;
    }
    // (code, position) of every scroll message the parent got.
    std::vector<std::pair<WPARAM, int>> scrolls(UINT message = WM_HSCROLL) {
        // The position is in the low word of lparam and is sign-extended; the high word holds the
        // bar's handle.
        std::vector<std::pair<WPARAM, int>> seen;
        for (const Received& entry : received(parent_, message)) {
            seen.emplace_back(entry.wparam, static_cast<int16_t>(LOWORD(entry.lparam)));
        }
        return seen;
    }

    HWND parent_;
};

// SetScrollPos returns the previous position, so the call with 99 gives 4, and the value is stored
// as 10, the top of the range.
TEST_F(ScrollBarTest, RangeAndPositionAreKeptAndClamped) {
    HWND bar = open_bar();
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 4, TRUE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 4);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 99, TRUE), 4);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
    int minimum = -1;
    int maximum = -1;
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 10);
    EXPECT_EQ(GetScrollPos(parent_, SB_HORZ), 0) << "a window without a bar has none";
}

// With the thumb at 90 to 109, x = 40 falls in the track before it and x = 150 in the track after
// it.
struct PartCase {
    const char* name;
    int x;
    WPARAM code;
};

class ScrollBarPartTest : public ScrollBarTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(ScrollBarPartTest, ClickTellsTheParentAndLeavesTheThumb) {
    HWND bar = open_bar();
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(bar, SB_CTL, 5, TRUE);
    click(bar, GetParam().x, 10);
    std::vector<std::pair<WPARAM, int>> expected{{GetParam().code, 5}, {SB_ENDSCROLL, 5}};
    EXPECT_EQ(scrolls(), expected);
    EXPECT_EQ(HIWORD(received(parent_, WM_HSCROLL)[0].lparam), bar.value());
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);
}

// Position 5 of 0..10 puts the thumb at 20 + 5 · 140 / 10 = 90.
INSTANTIATE_TEST_SUITE_P(Parts, ScrollBarPartTest,
                         ::testing::Values(PartCase{"LeftArrow", 5, SB_LINEUP},
                                           PartCase{"RightArrow", 195, SB_LINEDOWN},
                                           PartCase{"TrackBeforeThumb", 40, SB_PAGEUP},
                                           PartCase{"TrackAfterThumb", 150, SB_PAGEDOWN}),
                         [](const ::testing::TestParamInfo<PartCase>& part) {
                             return std::string(part.param.name);
                         });

// The thumb starts at 90 and is grabbed at 95, 5 pixels in. Moving to 137 puts its left edge at
// 132, and (132 - 20) · 10 / 140 = 8.
TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithItsPosition) {
    HWND bar = open_bar();
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(bar, SB_CTL, 5, TRUE);
    mouse(WM_LBUTTONDOWN, bar, 95, 10);
    mouse(WM_MOUSEMOVE, bar, 137, 10);
    mouse(WM_LBUTTONUP, bar, 137, 10);
    std::vector<std::pair<WPARAM, int>> expected{
        {SB_THUMBTRACK, 8}, {SB_THUMBPOSITION, 8}, {SB_ENDSCROLL, 5}};
    EXPECT_EQ(scrolls(), expected);
}

TEST_F(ScrollBarTest, VerticalBarSendsVerticalScrolls) {
    HWND bar = open_bar(SBS_VERT, {10, 10, 30, 110});
    SetScrollRange(bar, SB_CTL, 0, 3, FALSE);
    // The bar is 100 high with a 20 pixel arrow at each end, so y = 95 is on the lower one.
    click(bar, 10, 95);
    EXPECT_EQ(scrolls(WM_VSCROLL).front(), (std::pair<WPARAM, int>{SB_LINEDOWN, 0}));
}

TEST_F(ScrollBarTest, EmptyRangeOrDisabledBarIgnoresClicks) {
    HWND bar = open_bar();
    SetScrollRange(bar, SB_CTL, 0, 0, TRUE);
    click(bar, 5, 10);
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    EnableWindow(bar, FALSE);
    settle();
    // Sent directly, because the system would not deliver mouse input to a disabled window. The
    // same point on an enabled bar with a range is the left arrow.
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
    SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(5, 10));
    EXPECT_TRUE(scrolls().empty());
}

}  // namespace
}  // namespace platform::testing
