/*
 * Checks the single-line "edit" control: typing, selection, scrolling, length limits, caret
 * placement and the notifications its parent gets. A test opens an edit inside a parent, usually
 * gives it the focus, and then works it through simulated keys, mouse moves or EM_ messages.
 * Results are read back as text, as a selection range or as pixels counted by colour. Two
 * parameterised suites run the same steps over tables of cases, one for editing keys and one for
 * caret positions.
 */
#include <algorithm>
#include <optional>
#include <ranges>

#include "control_fixture.h"

namespace platform::testing {
namespace {

class EditTest : public ControlTest {
  protected:
    // Sets parent_ as well, which codes() relies on, so an edit must be opened before its
    // notifications are asked for. The control id is 4, and the default place is 200 pixels wide
    // and 20 high.
    HWND open_edit(DWORD style, const char* text = "", RECT place = {20, 20, 220, 40}) {
        HWND edit;
        parent_ = open_parent(
            [&](HWND parent) { edit = control(parent, "edit", text, style, place, 4); });
        return edit;
    }
    // Returns at most 255 characters, as the buffer must also hold the terminating null.
    static std::string text_of(HWND edit) {
        char buffer[256];
        GetWindowText(edit, buffer, sizeof buffer);
        return buffer;
    }
    // EM_GETSEL packs the start into the low word and the end into the high word. Equal values
    // mean a bare caret with nothing selected.
    static std::pair<WORD, WORD> selection(HWND edit) {
        LRESULT packed = SendMessage(edit, EM_GETSEL, 0, 0);
        return {LOWORD(packed), HIWORD(packed)};
    }
    std::vector<WORD> codes(HWND edit) { return notifications(parent_, edit); }

    HWND parent_;
};

TEST_F(EditTest, TypingInsertsAndNotifiesEachChangeInTheHighWord) {
    HWND edit = open_edit(ES_AUTOHSCROLL);
    SetFocus(edit);
    type("Ab1");
    EXPECT_EQ(text_of(edit), "Ab1");
    std::vector<Received> commands = received(parent_, WM_COMMAND);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().wparam, 4);
    EXPECT_EQ(commands.back().lparam, MAKELONG(edit.value(), EN_CHANGE));
    // One EN_CHANGE for each of the three characters, after the EN_SETFOCUS caused by SetFocus.
    EXPECT_EQ(codes(edit), (std::vector<WORD>{EN_SETFOCUS, EN_CHANGE, EN_CHANGE, EN_CHANGE}));
}

TEST_F(EditTest, SetTextNotifiesAChangeToo) {
    HWND edit = open_edit(0, "12");
    SetWindowText(edit, "345");
    settle();
    EXPECT_EQ(text_of(edit), "345");
    EXPECT_EQ(GetWindowTextLength(edit), 3);
    EXPECT_EQ(codes(edit), (std::vector<WORD>{EN_CHANGE}));
    // New text leaves the caret at its start, not behind the last character.
    EXPECT_EQ(selection(edit), (std::pair<WORD, WORD>{0, 0}));
}

TEST_F(EditTest, UpperCaseStyleConvertsTypedAndSetText) {
    HWND edit = open_edit(ES_UPPERCASE | ES_AUTOHSCROLL, "c:\\velora");
    EXPECT_EQ(text_of(edit), "C:\\VELORA");
    SetWindowText(edit, "c:\\dir");
    SetFocus(edit);
    // Both ends lie beyond the text and are cut back to its length, 6, which puts the caret at the
    // end. Without this step "x1" would be typed in front.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(32767, 32767));
    type("x1");
    EXPECT_EQ(text_of(edit), "C:\\DIRX1");
}

TEST_F(EditTest, OemConversionLeavesTextAsItIs) {
    HWND edit = open_edit(ES_OEMCONVERT | ES_AUTOHSCROLL);
    SetFocus(edit);
    type("Icon.ICO");
    EXPECT_EQ(text_of(edit), "Icon.ICO");
}

// One editing sequence. The keys are pressed first, starting from "hello" with the caret at 5, and
// typed_after is typed next. Text and selection are compared only at the end.
struct EditingCase {
    const char* name;
    std::vector<std::pair<int, bool>> keys;  // virtual key, with Shift
    std::string typed_after;
    std::string expected_text;
    std::pair<WORD, WORD> expected_selection;
};

class EditingKeysTest : public EditTest, public ::testing::WithParamInterface<EditingCase> {};

TEST_P(EditingKeysTest, EditsFromTheKeyboard) {
    const EditingCase& edit_case = GetParam();
    HWND edit = open_edit(ES_AUTOHSCROLL, "hello");
    SetFocus(edit);
    // Opening the edit with text leaves the caret at the start, so it is moved behind the fifth
    // character for every case.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(5, 5));
    for (auto [key, shift] : edit_case.keys) {
        shift ? with_shift(key) : press(key);
    }
    type(edit_case.typed_after);
    EXPECT_EQ(text_of(edit), edit_case.expected_text);
    EXPECT_EQ(selection(edit), edit_case.expected_selection);
}

// In "LeftInserts" the caret goes from 5 to 3, so "-" gives "hel-lo" with the caret at 4. In
// "TypingReplacesSelection" Home and two shifted steps right select 0 to 2, and "J" takes the
// place of "he", leaving the caret at 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditingKeysTest,
    ::testing::Values(
        EditingCase{"Backspace", {{VK_BACK, false}}, "", "hell", {4, 4}},
        EditingCase{"HomeDelete", {{VK_HOME, false}, {VK_DELETE, false}}, "", "ello", {0, 0}},
        EditingCase{"DeleteAtEnd", {{VK_DELETE, false}}, "", "hello", {5, 5}},
        EditingCase{"LeftInserts", {{VK_LEFT, false}, {VK_LEFT, false}}, "-", "hel-lo", {4, 4}},
        EditingCase{"ShiftHomeSelects", {{VK_LEFT, false}, {VK_HOME, true}}, "", "hello", {0, 4}},
        EditingCase{"TypingReplacesSelection",
                    {{VK_HOME, false}, {VK_RIGHT, true}, {VK_RIGHT, true}},
                    "J",
                    "Jllo",
                    {1, 1}},
        EditingCase{
            "BackspaceErasesSelection", {{VK_LEFT, true}, {VK_BACK, false}}, "", "hell", {4, 4}},
        EditingCase{"RightStopsAtEnd", {{VK_RIGHT, false}, {VK_RIGHT, true}}, "", "hello", {5, 5}}),
    [](const ::testing::TestParamInfo<EditingCase>& info_case) {
        return std::string(info_case.param.name);
    });

TEST_F(EditTest, SetSelectionTakesStartAndEndFromLParamAndClampsToTheText) {
    HWND edit = open_edit(0, "65535");
    // The low word, 0, is the start and the high word, 0x7FFF, the end, which is cut back to the 5
    // characters of the text.
    SendMessage(edit, EM_SETSEL, 0, 0x7FFF0000);
    EXPECT_EQ(selection(edit), (std::pair<WORD, WORD>{0, 5}));
    // A start behind the end is accepted and reported in ascending order, as 1 and 4.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(4, 1));
    EXPECT_EQ(selection(edit), (std::pair<WORD, WORD>{1, 4}));
    // Replaces characters 1 to 3, "553", so "65535" becomes "6--5".
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("--"));
    EXPECT_EQ(text_of(edit), "6--5");
}

TEST_F(EditTest, LimitStopsTypingAndTellsTheParent) {
    HWND edit = open_edit(ES_AUTOHSCROLL);
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    SetFocus(edit);
    type("abcd");
    EXPECT_EQ(text_of(edit), "abc");
    std::vector<WORD> seen = codes(edit);
    // Only the fourth character goes over the limit of 3, so the parent hears of it exactly once.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), EN_MAXTEXT), 1);
    SetWindowText(edit, "longer than three");
    EXPECT_EQ(text_of(edit), "longer than three") << "set text is not limited";
}

TEST_F(EditTest, WithoutAutoScrollTypingStopsAtTheRightEdge) {
    // At 40 pixels wide the edit has no room for all sixteen letters. The exact number that fits
    // depends on the font, so only the bounds are checked.
    HWND edit = open_edit(0, "", {20, 20, 60, 40});
    SetFocus(edit);
    type("wwwwwwwwwwwwwwww");
    std::string kept = text_of(edit);
    EXPECT_LT(kept.size(), 16u);
    EXPECT_GT(kept.size(), 0u);
}

TEST_F(EditTest, AutoScrollKeepsTheCaretInView) {
    HWND edit = open_edit(ES_AUTOHSCROLL, "", {20, 20, 60, 40});
    SetFocus(edit);
    type("wwwwwwwwwwwwwwww");
    EXPECT_EQ(text_of(edit).size(), 16u);
    int caret_column = -1;
    // Searches from the right edge, x = 39, towards the left for a column with at least 12 of its
    // 20 pixels in the text colour, and takes that as the caret. If there is none, the result
    // stays -1 and the check below fails.
    for (int x = 39; x >= 0 && caret_column < 0; --x) {
        int ink = 0;
        for (int y = 0; y < 20; ++y) {
            ink += pixel(edit, x, y) == GetSysColor(COLOR_WINDOWTEXT);
        }
        caret_column = ink >= 12 ? x : -1;
    }
    EXPECT_GT(caret_column, 20) << "the caret line stays inside the control";
}

TEST_F(EditTest, DraggingOutToTheLeftScrollsBack) {
    HWND edit = open_edit(ES_AUTOHSCROLL, "", {20, 20, 60, 40});
    SetFocus(edit);
    type("abcdefghijklmnop");
    mouse(WM_LBUTTONDOWN, edit, 30, 5);
    // The pointer stays at the same point left of the edit, and the repeated moves give the view
    // the chance to scroll all the way back to the first character.
    for (int i = 0; i < 20; ++i) {
        mouse(WM_MOUSEMOVE, edit, -5, 5);
    }
    mouse(WM_LBUTTONUP, edit, -5, 5);
    EXPECT_EQ(selection(edit).first, 0);
    // The other end stays where the button went down, so the selection is not empty.
    EXPECT_GT(selection(edit).second, 0);
}

TEST_F(EditTest, DraggingTheMouseSelects) {
    HWND edit = open_edit(ES_AUTOHSCROLL, "drag me");
    mouse(WM_LBUTTONDOWN, edit, 0, 5);
    // x = 150 lies past the end of the short text, so all 7 characters are selected.
    mouse(WM_MOUSEMOVE, edit, 150, 5);
    mouse(WM_LBUTTONUP, edit, 150, 5);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(selection(edit), (std::pair<WORD, WORD>{0, 7}));
    EXPECT_GT(count_pixels(edit, GetSysColor(COLOR_HIGHLIGHT)), 50) << "selection is shown";
    SetFocus(HWND());
    settle();
    EXPECT_EQ(count_pixels(edit, GetSysColor(COLOR_HIGHLIGHT)), 0) << "and hidden without focus";
    // No EN_CHANGE appears, because selecting does not alter the text.
    EXPECT_EQ(codes(edit), (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS}));
}

// Where the focused edit's caret stands against the glyphs drawn while it had no focus.
enum class CaretSide { BeforeAllInk, AfterAllInk, BetweenInk };

// One way of bringing the caret to a place, and the side of the glyphs it should then be on.
// Without a selection no EM_SETSEL is sent, so the caret stays where opening or typing left it.
struct CaretCase {
    const char* name;
    const char* text;
    const char* typed;
    std::optional<LPARAM> selection;  // EM_SETSEL's lParam, sent once focused
    CaretSide side;
};

class EditCaretTest : public EditTest, public ::testing::WithParamInterface<CaretCase> {
  protected:
    // Twelve inked pixels out of this height are what the test below takes for a caret line, so
    // the two numbers must be changed together.
    static constexpr int edit_height = 20;
    // The number of pixels of the colour in each column of the edit's client area.
    std::vector<int> ink_per_column(HWND edit, COLORREF ink) {
        RECT client;
        GetClientRect(edit, &client);
        // A client rectangle starts at (0, 0), so its right value is also the number of columns.
        std::vector<int> counts(static_cast<size_t>(client.right), 0);
        for (int x = 0; x < client.right; ++x) {
            for (int y = 0; y < client.bottom; ++y) {
                counts[static_cast<size_t>(x)] += pixel(edit, x, y) == ink;
            }
        }
        return counts;
    }
};

// Draws the same text twice, first without focus to get the glyphs alone and then with focus to
// get glyphs and caret. The caret's column is found in the second picture and looked up in the
// first, which tells whether it covers a glyph and on which sides there is ink.
TEST_P(EditCaretTest, CaretStandsBesideTheGlyphsNeverOverThem) {
    const CaretCase& caret_case = GetParam();
    HWND edit = open_edit(ES_AUTOHSCROLL, caret_case.text, {20, 20, 220, 20 + edit_height});
    SetFocus(edit);
    settle();
    type(caret_case.typed);
    if (caret_case.selection) {
        SendMessage(edit, EM_SETSEL, 0, *caret_case.selection);
        settle();
        // Equal words mean a bare caret, for which no highlight may show: (2, 2) is empty, (3, 0)
        // is not, although it runs backwards.
        bool empty = LOWORD(*caret_case.selection) == HIWORD(*caret_case.selection);
        EXPECT_EQ(count_pixels(edit, GetSysColor(COLOR_HIGHLIGHT)) > 0, !empty)
            << "the selection shows";
    }
    // Taking the focus away removes both the caret and the highlight, so what is left in the text
    // colour is the glyphs.
    SetFocus(parent_);
    settle();
    std::vector<int> glyph_ink = ink_per_column(edit, GetSysColor(COLOR_WINDOWTEXT));
    SetFocus(edit);
    settle();
    std::vector<int> focused_ink = ink_per_column(edit, GetSysColor(COLOR_WINDOWTEXT));
    // Takes the first column from the left with 12 or more inked pixels. Should a glyph have a
    // stroke that tall further left, it would be found instead, and the check for zero glyph ink
    // would fail.
    auto caret = std::ranges::find_if(focused_ink, [](int count) { return count >= 12; });
    ASSERT_NE(caret, focused_ink.end()) << "a caret line is drawn";
    auto caret_column = caret - focused_ink.begin();
    EXPECT_EQ(glyph_ink[static_cast<size_t>(caret_column)], 0) << "the caret covers a glyph";
    auto inked = [&](size_t x) { return glyph_ink[x] > 0; };
    bool ink_before =
        std::ranges::any_of(std::views::iota(size_t{0}, static_cast<size_t>(caret_column)), inked);
    // This range includes the caret's own column, which does no harm because the check above
    // expects it to be free of glyph ink.
    bool ink_after = std::ranges::any_of(
        std::views::iota(static_cast<size_t>(caret_column), glyph_ink.size()), inked);
    // BetweenInk needs ink on both sides, while each of the other two values rules out one side.
    EXPECT_EQ(ink_before, caret_case.side != CaretSide::BeforeAllInk);
    EXPECT_EQ(ink_after, caret_case.side != CaretSide::AfterAllInk);
}

// MAKELPARAM(0, 0x7FFF) is cut back to the end of "150" and puts the caret behind it.
// MAKELPARAM(3, 0) selects the same characters but ends at 0, so the caret stands in front. The
// caret follows the second value, not the larger one.
INSTANTIATE_TEST_SUITE_P(Places, EditCaretTest,
                         ::testing::Values(CaretCase{"AfterTyping", "", "ab", std::nullopt,
                                                     CaretSide::AfterAllInk},
                                           CaretCase{"AtTheStartAfterSetText", "Velora", "",
                                                     std::nullopt, CaretSide::BeforeAllInk},
                                           CaretCase{"AtTheEndOfTheWholeSelection", "150", "",
                                                     MAKELPARAM(0, 0x7FFF), CaretSide::AfterAllInk},
                                           CaretCase{"AtTheActiveEndOfABackwardSelection", "150",
                                                     "", MAKELPARAM(3, 0), CaretSide::BeforeAllInk},
                                           // Between "e" and "l", which the typeface keeps
                                           // apart (its "V" and "e" touch).
                                           CaretCase{"BetweenTwoCharacters", "Velora", "",
                                                     MAKELPARAM(2, 2), CaretSide::BetweenInk}),
                         [](const ::testing::TestParamInfo<CaretCase>& info_case) {
                             return std::string(info_case.param.name);
                         });

TEST_F(EditTest, DisabledEditIgnoresTyping) {
    HWND edit = open_edit(ES_AUTOHSCROLL | WS_DISABLED, "7");
    // Sent directly, since a disabled window can't take the focus and so gets no typed keys. The
    // edit itself has to ignore them.
    SendMessage(edit, WM_CHAR, '8', 0);
    SendMessage(edit, WM_KEYDOWN, VK_HOME, 0);
    SendMessage(edit, WM_CHAR, '\b', 0);
    EXPECT_EQ(text_of(edit), "7");
    // The dialog code does not depend on whether the edit is enabled.
    EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, BorderIsDrawnAroundTheClientArea) {
    HWND edit = open_edit(WS_BORDER, "x");
    RECT window;
    GetWindowRect(edit, &window);
    // The border lies outside the client area, so it is read from the whole screen, whose
    // coordinates match those of GetWindowRect.
    HDC screen = GetDC(HWND());
    EXPECT_EQ(GetPixel(screen, window.left, window.top), GetSysColor(COLOR_WINDOWFRAME));
    // The right and bottom of a rectangle are exclusive, so the last border pixel is one less in
    // each direction.
    EXPECT_EQ(GetPixel(screen, window.right - 1, window.bottom - 1),
              GetSysColor(COLOR_WINDOWFRAME));
    ReleaseDC(HWND(), screen);
}

}  // namespace
}  // namespace platform::testing
