/*
 * Drives the listbox class from outside: messages fill and query it, simulated keys and clicks
 * move its selection, and the results are read from return values, from the notifications the
 * parent recorded and from screen pixels. The fixture opens one list per call and remembers its
 * parent, which is where the notification codes are looked up, so a list must be opened before
 * they are asked for. A second fixture makes the parent answer the measure and draw messages of an
 * owner-drawn, multi-column list and records what it was sent.
 */
#include "control_fixture.h"
#include "kernel/core/session_clock.h"

namespace platform::testing {
namespace {

class ListBoxTest : public ControlTest {
  protected:
    // The default place is 100 × 84 pixels, and the scrolling test relies on that 84. The id 102
    // comes back in the measure test. `list` is assigned inside the parent's task, so it is valid
    // only once open_parent has returned.
    HWND open_list(DWORD style, RECT place = {10, 10, 110, 94}) {
        HWND list;
        parent_ = open_parent(
            [&](HWND parent) { list = control(parent, "listbox", "", style, place, 102); });
        return list;
    }
    // Returns the index the list gave the string, which in a sorted list need not be the last one.
    static LRESULT add(HWND list, const char* text) {
        return SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    // LB_GETTEXT is not told the buffer's size, so the texts used here must stay below 64
    // characters. The zeroed buffer gives an empty string if nothing is written.
    static std::string text_at(HWND list, int index) {
        char buffer[64] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    std::vector<WORD> codes(HWND list) { return notifications(parent_, list); }
    // Client coordinates of the middle of an item.
    static POINT middle_of(HWND list, int index) {
        // LB_GETITEMRECT answers in client coordinates, which is what click() takes, so no
        // conversion is needed. The item has to be in view for a click on this point to land on
        // it.
        RECT rect;
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&rect));
        return {static_cast<int16_t>((rect.left + rect.right) / 2),
                static_cast<int16_t>((rect.top + rect.bottom) / 2)};
    }

    // Set by open_list; codes() searches the messages this window received.
    HWND parent_;
};

// Follows the indexes through changes: alpha 0, beta 1, then "zero" inserted at 0 pushes them to 1
// and 2, and deleting it brings them back.
TEST_F(ListBoxTest, AddsStringsAndKeepsItemData) {
    HWND list = open_list(0);
    EXPECT_EQ(add(list, "alpha"), 0);
    EXPECT_EQ(add(list, "beta"), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(text_at(list, 1), "beta");
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 0, 0), 5);
    EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 1, 0x12345678), 0);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 0x12345678);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zero")), 0);
    EXPECT_EQ(text_at(list, 0), "zero");
    // An index of -1 starts the search at the first item. The match is by prefix and ignores case,
    // so "BE" finds "beta", now at 2.
    EXPECT_EQ(
        SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BE")),
        2);
    // Deleting returns how many items are left, here 2 of 3, and not an index.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(text_at(list, 0), "alpha");
}

TEST_F(ListBoxTest, SortedListOrdersRegardlessOfCase) {
    HWND list = open_list(LBS_SORT);
    add(list, "pear");
    add(list, "Apple");
    // "banana" belongs between "Apple" and "pear", so the returned index is 1 although it was
    // added last.
    EXPECT_EQ(add(list, "banana"), 1);
    EXPECT_EQ(text_at(list, 0), "Apple");
    EXPECT_EQ(text_at(list, 2), "pear");
}

// A message and an index that is out of range for a list holding a single item.
struct BadIndexCase {
    const char* name;
    UINT message;
    WPARAM index;
};

class ListBoxBadIndexTest : public ListBoxTest,
                            public ::testing::WithParamInterface<BadIndexCase> {};

// The list holds one string at index 0, so index 1 is already the first bad one for messages that
// address an existing item.
TEST_P(ListBoxBadIndexTest, FailsWithTheErrorValue) {
    HWND list = open_list(0);
    add(list, "only");
    char buffer[16];
    RECT rect;
    // LB_GETITEMRECT fills a RECT, so it is given one in place of the character buffer.
    LPARAM out = GetParam().message == LB_GETITEMRECT ? reinterpret_cast<LPARAM>(&rect)
                                                      : reinterpret_cast<LPARAM>(buffer);
    EXPECT_EQ(SendMessage(list, GetParam().message, GetParam().index, out), LB_ERR);
    // The count shows that a refused insert or delete left the list as it was.
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 1);
}

// The insert uses 3 because inserting at 1, the current count, is a legal append.
INSTANTIATE_TEST_SUITE_P(Messages, ListBoxBadIndexTest,
                         ::testing::Values(BadIndexCase{"GetText", LB_GETTEXT, 1},
                                           BadIndexCase{"GetTextLen", LB_GETTEXTLEN, 5},
                                           BadIndexCase{"GetItemData", LB_GETITEMDATA, 1},
                                           BadIndexCase{"SetItemData", LB_SETITEMDATA, 1},
                                           BadIndexCase{"DeleteString", LB_DELETESTRING, 1},
                                           BadIndexCase{"InsertPastEnd", LB_INSERTSTRING, 3},
                                           BadIndexCase{"SetCurSel", LB_SETCURSEL, 1},
                                           BadIndexCase{"GetItemRect", LB_GETITEMRECT, 2}),
                         [](const ::testing::TestParamInfo<BadIndexCase>& bad) {
                             // The string becomes part of the test's name, so it must be unique in
                             // this list and made of letters, digits or underscores.
                             return std::string(bad.param.name);
                         });

// The list has LBS_NOTIFY, so the empty code list at the end is due to the selection being changed
// by message and not by the user.
TEST_F(ListBoxTest, CurrentSelectionIsMinusOneUntilSetAndSetNeverNotifies) {
    HWND list = open_list(LBS_NOTIFY);
    add(list, "a");
    add(list, "b");
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    // Clearing the content drops the selection along with the items, so the current selection is
    // LB_ERR again.
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    // Lets the session run idle first, so that a notification still on its way would be counted.
    settle();
    EXPECT_TRUE(codes(list).empty());
}

// The click on the second item brings the focus and the first selection change. Down moves to
// index 2, a second Down at the last item changes nothing and sends nothing, and Home moves to 0.
// That makes three changes from four user actions, before the double click.
TEST_F(ListBoxTest, ClicksAndKeysSelectAndNotifyWithNotifyStyle) {
    HWND list = open_list(LBS_NOTIFY);
    for (const char* name : {"one", "two", "three"}) {
        add(list, name);
    }
    POINT second = middle_of(list, 1);
    click(list, second.x, second.y);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    press(VK_DOWN);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    press(VK_DOWN);
    press(VK_HOME);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    // Sent straight to the list, so this step does not depend on the timing of two clicks.
    SendMessage(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(second.x, second.y));
    EXPECT_EQ(codes(list), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE,
                                              LBN_SELCHANGE, LBN_DBLCLK}));
    // The point (2, 2) lies in the first row, which Home selected.
    EXPECT_EQ(pixel(list, 2, 2), GetSysColor(COLOR_HIGHLIGHT)) << "the selected item shows";
}

// The session clock is moved by hand, so the test decides whether two clicks count as quick. The
// second click in the pair sends LBN_DBLCLK and no further selection change.
TEST_F(ListBoxTest, TwoQuickClicksOnAnItemAreADoubleClick) {
    HWND list = open_list(LBS_NOTIFY);
    add(list, "one");
    add(list, "two");
    // Taking the focus beforehand keeps LBN_SETFOCUS apart from the clicks, at the front of the
    // list.
    SetFocus(list);
    settle();
    click(list, 5, 5);
    click(list, 5, 5);
    EXPECT_EQ(codes(list), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));
    // Moves the clock past the double-click time. The next click is then a single one on the item
    // already selected, so it adds no code.
    Session::current().service<SessionClock>().advance(600);
    click(list, 5, 5);
    POINT second = middle_of(list, 1);
    // Follows the last click at once but on another item, so it gives a selection change and not a
    // double click.
    click(list, second.x, second.y);
    EXPECT_EQ(codes(list),
              (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK, LBN_SELCHANGE}))
        << "a slow second click, or one on another item, only selects";
}

// The click still selects; without LBS_NOTIFY even the focus change goes unreported.
TEST_F(ListBoxTest, WithoutNotifyStyleTheParentHearsNothing) {
    HWND list = open_list(0);
    add(list, "one");
    click(list, 5, 5);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(codes(list).empty());
}

TEST_F(ListBoxTest, DisabledListIgnoresClicks) {
    HWND list = open_list(LBS_NOTIFY | WS_DISABLED);
    add(list, "one");
    // The system does not pass mouse input to a disabled window, so the messages are sent directly
    // to test the list's own refusal.
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, KeepsTheSelectionInViewWhenScrolling) {
    HWND list = open_list(WS_VSCROLL);
    for (int i = 0; i < 20; ++i) {
        add(list, std::to_string(i).c_str());
    }
    SetFocus(list);
    press(VK_END);
    // 84 is the height open_list gives by default. With rows of 13 pixels, 6 would fit and the top
    // index would be 14 once item 19 is selected. Shrinking to whole rows cuts off only the
    // partial row, so the count stays the same.
    int rows = 84 / static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 20 - rows);
    // The bar's position is the top index, so the two must agree.
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 20 - rows);
}

// The bar is a child window of the list and has to be moved when the list is resized. The parent
// sits at the screen's origin, so the bar's screen rectangle can be compared with the list's own
// place.
TEST_F(ListBoxTest, ScrollBarFollowsTheEdgeWhenResized) {
    HWND list = open_list(WS_VSCROLL | LBS_NOINTEGRALHEIGHT);
    for (int i = 0; i < 20; ++i) {
        add(list, std::to_string(i).c_str());
    }
    MoveWindow(list, 10, 10, 150, 120, TRUE);
    settle();
    HWND bar = GetWindow(list, GW_CHILD);
    RECT place;
    GetWindowRect(bar, &place);
    EXPECT_EQ(place.right, 10 + 150);
    EXPECT_EQ(place.bottom, 10 + 120);
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(list, SB_VERT, &minimum, &maximum);
    int rows = 120 / static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // The largest position is the largest top index that still fills the view: with rows of 13
    // pixels, 120 / 13 = 9 rows fit and the maximum is 11.
    EXPECT_EQ(maximum, 20 - rows);
}

// A 100 pixel wide list with its first item selected: whether the highlight runs to the client's
// right edge or stops at the vertical bar's strip.
struct HighlightCase {
    const char* name;
    DWORD style;
    // Two rows fit in the list's 84 pixels; twenty do not.
    int items;
    bool reaches_right_edge;
};

class ListBoxHighlightTest : public ListBoxTest,
                             public ::testing::WithParamInterface<HighlightCase> {};

// Probes the selected row at two columns. With a client 100 wide and a bar of 17, column 82 just
// left of the strip must be highlighted in each case, while column 99 is highlighted only if no
// bar covers it.
TEST_P(ListBoxHighlightTest, SelectedRowSpansTheRowsWidth) {
    HWND list = open_list(LBS_NOINTEGRALHEIGHT | GetParam().style);
    for (int i = 0; i < GetParam().items; ++i) {
        add(list, "row");
    }
    SendMessage(list, LB_SETCURSEL, 0, 0);
    settle();
    RECT client;
    GetClientRect(list, &client);
    int middle = middle_of(list, 0).y;
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(pixel(list, client.right - GetSystemMetrics(SM_CXVSCROLL) - 1, middle), highlight);
    EXPECT_EQ(pixel(list, client.right - 1, middle) == highlight, GetParam().reaches_right_edge);
    RECT item;
    SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    // The item's rectangle has to tell the same story as the painting: it ends before the strip
    // when the bar shows.
    EXPECT_EQ(item.right == client.right, GetParam().reaches_right_edge);
}

// WS_VSCROLL alone hides the bar while everything fits; LBS_DISABLENOSCROLL keeps it, and its
// strip, even for two rows.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListBoxHighlightTest,
    ::testing::Values(HighlightCase{"NoBar", 0, 2, true},
                      HighlightCase{"BarHiddenWithNothingToScroll", WS_VSCROLL, 2, true},
                      HighlightCase{"BarShownWithMoreThanFits", WS_VSCROLL, 20, false},
                      HighlightCase{"BarAlwaysShown", WS_VSCROLL | LBS_DISABLENOSCROLL, 2, false}),
    [](const ::testing::TestParamInfo<HighlightCase>& info_case) {
        return std::string(info_case.param.name);
    });

// Both lists ask for 100 pixels. The integer division drops the partial row: with rows of 13
// pixels, 100 / 13 * 13 = 91, while LBS_NOINTEGRALHEIGHT keeps the full 100.
TEST_F(ListBoxTest, ShrinksToWholeRowsUnlessTold) {
    HWND shrunk = open_list(0, {10, 10, 110, 110});
    HWND kept;
    open_parent([&](HWND parent) {
        kept = control(parent, "listbox", "", LBS_NOINTEGRALHEIGHT, {10, 10, 110, 110}, 1);
    });
    int height = static_cast<int>(SendMessage(shrunk, LB_GETITEMHEIGHT, 0, 0));
    RECT client;
    GetClientRect(shrunk, &client);
    EXPECT_EQ(client.bottom, 100 / height * height);
    GetClientRect(kept, &client);
    EXPECT_EQ(client.bottom, 100);
}

// The parts of a DRAWITEMSTRUCT the tests look at, copied because the structure is reached through
// a message's pointer and must not be used after the message returns.
struct DrawnItem {
    UINT type;
    UINT id;
    UINT item;
    UINT state;
    RECT rect;
    DWORD data;
};

// The icon chooser's list: owner-drawn icons in columns of 52 × 52 cells, no strings, a
// horizontal scroll bar that always shows.
class IconListTest : public ListBoxTest {
  protected:
    // Without LBS_HASSTRINGS an owner-drawn list stores the value passed to LB_ADDSTRING as the
    // item's data and does not read it as text.
    static constexpr DWORD icon_list_style = LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN | WS_HSCROLL |
                                             LBS_DISABLENOSCROLL | LBS_NOINTEGRALHEIGHT |
                                             LBS_NOTIFY | WS_BORDER;

    // The handler must be in place before a list is created, since WM_MEASUREITEM arrives during
    // creation. The base SetUp comes along because it registers the parent's window class.
    void SetUp() override {
        ListBoxTest::SetUp();
        on([this](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
            if (message == WM_MEASUREITEM) {
                auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
                // Copied before the sizes are overwritten, so the record keeps what the list
                // proposed.
                measured_.push_back(measure);
                measure.itemWidth = 52;
                measure.itemHeight = 52;
                return TRUE;
            }
            if (message == WM_DRAWITEM) {
                const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
                // Only recorded: nothing is painted, so these tests check requests and not pixels.
                drawn_.push_back({item.CtlType, item.CtlID, item.itemID, item.itemState,
                                  item.rcItem, item.itemData});
                return TRUE;
            }
            return std::nullopt;
        });
    }
    // The width is three columns of 52 plus 2 of border, so exactly three items are in view.
    HWND open_icon_list() {
        // 52 px of cells and 17 of scroll bar make 69; the border adds 2.
        return open_list(icon_list_style, {10, 10, 10 + 3 * 52 + 2, 10 + 52 + 17 + 2});
    }

    std::vector<MEASUREITEMSTRUCT> measured_;
    // Grows with each draw request, so a test that counts them clears it first.
    std::vector<DrawnItem> drawn_;
};

TEST_F(IconListTest, MeasuresOnceWhenCreated) {
    HWND list = open_icon_list();
    ASSERT_EQ(measured_.size(), 1u);
    EXPECT_EQ(measured_[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(measured_[0].CtlID, 102u);
    EXPECT_GT(measured_[0].itemHeight, 0u) << "filled in with the font's height";
    // The list took the height from the parent's answer in place of its own proposal.
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 52);
}

TEST_F(IconListTest, ItemsAreDataDrawnByTheParentInColumns) {
    HWND list = open_icon_list();
    for (DWORD icon = 0; icon < 5; ++icon) {
        // The data runs 0, 10, 20, 30, 40, so it cannot be mistaken for the returned index.
        EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(icon * 10)), icon);
    }
    SendMessage(list, LB_SETCURSEL, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 3, 0), 30);
    // Forgets the drawing caused by adding and selecting, so that only the full repaint asked for
    // next is counted.
    drawn_.clear();
    InvalidateRect(list, nullptr, TRUE);
    settle();
    ASSERT_EQ(drawn_.size(), 3u) << "the three columns in view";
    EXPECT_EQ(drawn_[0].type, ODT_LISTBOX);
    EXPECT_EQ(drawn_[0].state & ODS_SELECTED, ODS_SELECTED);
    EXPECT_EQ(drawn_[1].state & ODS_SELECTED, 0u);
    EXPECT_EQ(drawn_[2].item, 2u);
    EXPECT_EQ(drawn_[2].data, 20u);
    // The third column starts at 2 · 52 = 104 and ends at 156, the client's width.
    EXPECT_EQ(drawn_[2].rect.left, 104);
    EXPECT_EQ(drawn_[2].rect.right, 156);
    EXPECT_EQ(drawn_[2].rect.bottom, 52);
}

TEST_F(IconListTest, ScrollBarAlwaysShowsAndScrollsByColumns) {
    HWND list = open_icon_list();
    HWND bar = GetWindow(list, GW_CHILD);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_FALSE(IsWindowEnabled(bar)) << "nothing to scroll yet";
    for (DWORD icon = 0; icon < 5; ++icon) {
        SendMessage(list, LB_ADDSTRING, 0, icon);
    }
    settle();
    EXPECT_TRUE(IsWindowEnabled(bar));
    int minimum = -1;
    int maximum = -1;
    GetScrollRange(list, SB_HORZ, &minimum, &maximum);
    EXPECT_EQ(maximum, 2) << "five columns, three in view";
    RECT bar_client;
    GetClientRect(bar, &bar_client);
    // Three pixels in from the right end is on the right arrow. One column holds one item here, so
    // a step moves both the position and the top index by 1.
    click(bar, bar_client.right - 3, 5);
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 1);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);
    // 156 / 26 = 6 columns now fit, more than the five items, so nothing is left to scroll.
    SendMessage(list, LB_SETCOLUMNWIDTH, 26, 0);
    GetScrollRange(list, SB_HORZ, &minimum, &maximum);
    EXPECT_EQ(maximum, 0) << "six narrow columns fit";
}

// With no selection the first key picks item 0 and three more reach item 3. Columns 0 to 2 were in
// view, so the list scrolls by one.
TEST_F(IconListTest, ArrowKeysMoveAcrossColumns) {
    HWND list = open_icon_list();
    for (DWORD icon = 0; icon < 5; ++icon) {
        SendMessage(list, LB_ADDSTRING, 0, icon);
    }
    SetFocus(list);
    press(VK_RIGHT);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0) << "the first key selects the first item";
    press(VK_RIGHT);
    press(VK_RIGHT);
    press(VK_RIGHT);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1) << "scrolled to show it";
}

}  // namespace
}  // namespace platform::testing
