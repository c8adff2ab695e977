// The dialog keyboard inside a modal dialog, driven by the scripted user: Tab and the arrows move
// the focus, Enter and Esc send commands, mnemonics press controls.
#include "dialog_fixture.h"
#include "user/harness/scripted_user.h"

namespace platform::testing {
namespace {

// Keys are written as aggregates: {'C', true} is Alt+C, and {VK_TAB, false, true} is Shift+Tab.
struct Key {
    int virtual_key;
    bool alt = false;
    bool shift = false;
};

// A test opens a modal dialog in a task of its own, types at it through the scripted user and then
// looks at the focus, the recorded commands or `result`.
class DialogKeyboardTest : public DialogTest {
  protected:
    // Runs the dialog until it is up, with the focus on `focus_id` (the first tab stop for 0).
    HWND open(LPCSTR name, int focus_id = 0) {
        // The dialog runs in another task, so nothing is on the screen until user.run() has let
        // that task work. On return the dialog is still up and waiting for input.
        run_dialog(name, result);
        user.run();
        HWND dialog = dialog_up();
        if (focus_id) {
            SetFocus(GetDlgItem(dialog, focus_id));
        }
        return dialog;
    }
    // Modifiers go down before the key and come up after it. The whole sequence is queued before
    // the single run() at the end, so a test that wants to see the state between two keys calls
    // this once for each key.
    void type(const std::vector<Key>& keys) {
        for (const Key& key : keys) {
            if (key.alt) {
                user.key(VK_MENU, true);
            }
            if (key.shift) {
                user.key(VK_SHIFT, true);
            }
            user.press(key.virtual_key);
            if (key.shift) {
                user.key(VK_SHIFT, false);
            }
            if (key.alt) {
                user.key(VK_MENU, false);
            }
        }
        user.run();
    }
    int focus_id() const { return GetDlgCtrlID(GetFocus()); }

    ScriptedUser user{session()};
    // This stays empty while the dialog is up and receives the value the dialog ended with.
    std::optional<int> result;
};

// `commands` is the complete list expected, in order, so an extra command fails the case as well.
// `name` becomes part of the test's name and must be unique among the cases and free of blanks and
// punctuation.
struct CommandCase {
    const char* name;
    LPCSTR dialog;
    int focus_id;
    std::vector<Key> keys;
    std::vector<int> commands;
};

class DialogCommandKeyTest : public DialogKeyboardTest,
                             public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DialogCommandKeyTest, SendsTheCommand) {
    const CommandCase& c = GetParam();
    open(c.dialog, c.focus_id);
    type(c.keys);
    EXPECT_EQ(commands(), c.commands);
}

const Key enter{VK_RETURN};
const Key escape{VK_ESCAPE};

// Enter prefers the push button that has the focus, then the default button, and sends IDOK if
// there is neither. The owner-drawn case adds Escape because IDC_DRAWN does not end the dialog.
// 'O' needs no Alt when the focus is on a check box, since that takes no characters.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogCommandKeyTest,
    ::testing::Values(
        CommandCase{"EnterInAFieldPressesTheDefaultButton", "DialogBox", IDC_NAME, {enter}, {IDOK}},
        CommandCase{
            "EnterOnAPushButtonPressesThatButton", "DialogBox", IDCANCEL, {enter}, {IDCANCEL}},
        CommandCase{
            "EnterWithoutADefaultButtonSendsIdOk", MAKEINTRESOURCE(2), IDC_RED, {enter}, {IDOK}},
        CommandCase{"EnterOnAnOwnerDrawnButtonSendsItsId",
                    MAKEINTRESOURCE(2),
                    IDC_DRAWN,
                    {enter, escape},
                    {IDC_DRAWN, IDCANCEL}},
        CommandCase{"EscapeWithoutACancelButtonSendsIdCancel",
                    MAKEINTRESOURCE(2),
                    IDC_RED,
                    {escape},
                    {IDCANCEL}},
        CommandCase{
            "AltAndAMnemonicPressesItsButton", "DialogBox", IDC_NAME, {{'C', true}}, {IDCANCEL}},
        CommandCase{"AMnemonicAloneWorksWhereTheFocusTakesNoCharacters",
                    "DialogBox",
                    IDC_FAST,
                    {{'O'}},
                    {IDOK}}),
    [](const ::testing::TestParamInfo<CommandCase>& param) { return param.param.name; });

TEST_F(DialogKeyboardTest, TabMovesOverTheTabStopsInTemplateOrderAndShiftTabGoesBack) {
    open("DialogBox");
    // The list begins with the focus the dialog came up with. Five Tabs then reach the four other
    // stops and wrap back to IDC_NAME, and Shift+Tab wraps the other way to IDCANCEL. The label,
    // IDC_SKIP and the two controls with id -1 never appear.
    std::vector<int> visited{focus_id()};
    for (int i = 0; i < 5; ++i) {
        type({{VK_TAB}});
        visited.push_back(focus_id());
    }
    type({{VK_TAB, false, true}});
    visited.push_back(focus_id());
    EXPECT_EQ(visited, (std::vector<int>{IDC_NAME, IDC_FAST, IDC_COUNT, IDOK, IDCANCEL, IDC_NAME,
                                         IDCANCEL}));
    EXPECT_TRUE(commands().empty());
}

TEST_F(DialogKeyboardTest, TabLeavesAControlWhoseOwnFieldHasTheFocus) {
    HWND dialog = open("Nested");
    // The focus is on a grandchild of the dialog. Tab has to start from the control that contains
    // it, because the field itself is not among the dialog's own children.
    SetFocus(GetDlgItem(GetDlgItem(dialog, IDC_COMBO), IDC_COMBO_FIELD));
    type({{VK_TAB}});
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
}

TEST_F(DialogKeyboardTest, AFieldReachedByTabHasItsWholeTextSelected) {
    HWND dialog = open("DialogBox", IDC_FAST);
    // Coming up already selected the text of the first field, so that request is dropped to leave
    // just the one caused by Tab.
    selections().clear();
    type({{VK_TAB}});
    ASSERT_EQ(selections().size(), 1u);
    EXPECT_EQ(selections()[0].first, GetDlgItem(dialog, IDC_COUNT));
    // The low word is the start and the high word the end of the selection: 0 to 32767 covers the
    // whole text.
    EXPECT_EQ(selections()[0].second, MAKELPARAM(0, 0x7FFF));
}

TEST_F(DialogKeyboardTest, TheFirstFieldHasItsWholeTextSelectedWhenTheDialogComesUp) {
    HWND dialog = open("DialogBox");
    HWND name = GetDlgItem(dialog, IDC_NAME);
    ASSERT_EQ(GetFocus(), name);
    ASSERT_FALSE(selections().empty());
    // Only the last request is compared, so earlier ones while the dialog comes up do no harm.
    EXPECT_EQ(selections().back(), (std::pair<HWND, LPARAM>{name, MAKELPARAM(0, 0x7FFF)}));
}

TEST_F(DialogKeyboardTest, ArrowsMoveWithinTheGroupAndWrapAround) {
    open(MAKEINTRESOURCE(2), IDC_RED);
    std::vector<int> visited;
    // Down and Right both go forward, Up and Left both go back. The third key wraps from blue to
    // red and the fourth wraps back to blue.
    for (int key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT}) {
        type({{key}});
        visited.push_back(focus_id());
    }
    EXPECT_EQ(visited, (std::vector<int>{IDC_GREEN, IDC_BLUE, IDC_RED, IDC_BLUE, IDC_GREEN}));
}

TEST_F(DialogKeyboardTest, ArrowsCheckTheAutomaticRadioButtonTheyReach) {
    HWND dialog = open("RADIOS", IDC_AUTO_FIRST);
    CheckDlgButton(dialog, IDC_AUTO_FIRST, 1);
    // This collects every marked button of the group, so a step that left the old mark in place
    // would show up as two ids.
    auto checked = [dialog] {
        std::vector<int> ids;
        for (int id : {IDC_AUTO_FIRST, IDC_AUTO_SECOND, IDC_AUTO_THIRD}) {
            if (IsDlgButtonChecked(dialog, id)) {
                ids.push_back(id);
            }
        }
        return ids;
    };
    std::vector<std::pair<int, std::vector<int>>> seen;
    for (int key : {VK_DOWN, VK_DOWN, VK_UP}) {
        type({{key}});
        seen.emplace_back(focus_id(), checked());
    }
    using Seen = std::pair<int, std::vector<int>>;
    EXPECT_EQ(seen, (std::vector<Seen>{{IDC_AUTO_SECOND, {IDC_AUTO_SECOND}},
                                       {IDC_AUTO_THIRD, {IDC_AUTO_THIRD}},
                                       {IDC_AUTO_SECOND, {IDC_AUTO_SECOND}}}));
    // The first button is missing here: setting the focus and the mark from the test sends no
    // command, only the arrows do.
    EXPECT_EQ(commands(), (std::vector<int>{IDC_AUTO_SECOND, IDC_AUTO_THIRD, IDC_AUTO_SECOND}));
}

TEST_F(DialogKeyboardTest, ArrowsOnPlainRadioButtonsOnlyMoveTheFocusAndTellTheDialog) {
    HWND dialog = open("RADIOS", IDC_PLAIN_FIRST);
    CheckDlgButton(dialog, IDC_PLAIN_FIRST, 1);
    type({{VK_DOWN}});
    EXPECT_EQ(focus_id(), IDC_PLAIN_SECOND);
    // The mark stays where it was. The command is how the dialog learns of the move, and changing
    // the mark is left to it.
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_PLAIN_FIRST), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_PLAIN_SECOND), 0u);
    EXPECT_EQ(commands(), std::vector<int>{IDC_PLAIN_SECOND});
}

TEST_F(DialogKeyboardTest, AMnemonicOnALabelFocusesTheControlAfterIt) {
    open("DialogBox", IDC_COUNT);
    // The label cannot take the focus itself, so it passes to the next control, the name field. No
    // button is pressed, so no command is sent.
    type({{'N', true}});
    EXPECT_EQ(focus_id(), IDC_NAME);
    EXPECT_TRUE(commands().empty());
}

TEST_F(DialogKeyboardTest, AMnemonicOnACheckBoxFocusesAndClicksIt) {
    HWND dialog = open("DialogBox", IDC_NAME);
    type({{'F', true}});
    EXPECT_EQ(focus_id(), IDC_FAST);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FAST), 1u);
    EXPECT_EQ(commands(), (std::vector<int>{IDC_FAST}));
}

TEST_F(DialogKeyboardTest, LettersTypedIntoAFieldAreNotMnemonics) {
    HWND dialog = open("DialogBox", IDC_NAME);
    type({{'O'}, {'C'}});
    char text[16];
    GetDlgItemText(dialog, IDC_NAME, text, sizeof text);
    // 'O' and 'C' are the mnemonics of the two buttons, but a field that takes characters gets
    // them as text. They arrive in lower case because Shift is not held.
    EXPECT_STREQ(text, "oc");
    EXPECT_TRUE(commands().empty());
}

TEST_F(DialogKeyboardTest, ChangingTheDefaultIdRedirectsEnterAndRestylesTheButtons) {
    HWND dialog = open("DialogBox", IDC_NAME);
    // The low word of the answer is the id, and the high word says that there is a default at all.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    // The button kind is a number in the low bits of the style, so it must be masked out and
    // compared as a whole, not tested bit by bit.
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK,
              BS_DEFPUSHBUTTON);
    type({enter});
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogKeyboardTest, AProcedureAnswersThroughItsMessageResult) {
    // The return value only says that the message was answered, so the answer itself goes into
    // DWL_MSGRESULT. Other messages return nullopt and keep the recording procedure's behaviour,
    // including ending the dialog on IDCANCEL.
    on_dialog([](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message == DM_GETDEFID) {
            SetWindowLong(dialog, DWL_MSGRESULT, MAKELONG(IDCANCEL, DC_HASDEFID));
            return TRUE;
        }
        return std::nullopt;
    });
    open("DialogBox", IDC_NAME);
    type({enter});
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogKeyboardTest, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
    HWND dialog = open("DialogBox", IDC_NAME);
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    type({enter});
    // Enter does not fall back to sending IDOK, which would end the dialog: a disabled default
    // button blocks the key, and `result` stays empty.
    EXPECT_TRUE(commands().empty());
    EXPECT_FALSE(result.has_value());
}

TEST_F(DialogKeyboardTest, ClosingTheDialogSendsIdCancel) {
    HWND dialog = open(MAKEINTRESOURCE(2));
    // The message is only posted, so it takes effect in the run() below. The close arrives as an
    // IDCANCEL command, and the recording procedure ends the dialog with that id.
    PostMessage(dialog, WM_CLOSE, 0, 0);
    user.run();
    EXPECT_EQ(commands(), (std::vector<int>{IDCANCEL}));
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
}  // namespace platform::testing
