// A dialog's controls by id: text and numbers in and out, check marks, tab order queries.
#include "dialog_fixture.h"

namespace platform::testing {
namespace {

// Each test gets a fresh modeless "DialogBox", so text, check marks and disabled controls from one
// test never reach the next.
class DialogItemsTest : public DialogTest {
  protected:
    void SetUp() override {
        // The base class goes first because CreateDialog needs its module() and the control
        // classes that the template names.
        DialogTest::SetUp();
        dialog = CreateDialog(module(), "DialogBox", HWND(), recording_dialog);
        ASSERT_TRUE(dialog);
    }
    void TearDown() override { DestroyWindow(dialog); }

    HWND dialog;
};

// `value` is the raw return value, so a negative number appears as its 16-bit pattern: -1 is
// 0xFFFF and -32768 is 0x8000. When `translated` is false the value is 0, which only the flag
// tells apart from a field that really holds "0".
struct ReadCase {
    const char* text;
    bool is_signed;
    UINT value;
    bool translated;
};

class DialogIntegerReadTest : public DialogItemsTest,
                              public ::testing::WithParamInterface<ReadCase> {};

TEST_P(DialogIntegerReadTest, ReadsTheFieldAsTheSixteenBitPlatformDoes) {
    const ReadCase& c = GetParam();
    SetDlgItemText(dialog, IDC_NAME, c.text);
    // 2 is neither TRUE nor FALSE, so the check below fails if the call leaves the flag unwritten.
    BOOL translated = 2;
    EXPECT_EQ(GetDlgItemInt(dialog, IDC_NAME, &translated, c.is_signed), c.value) << c.text;
    EXPECT_EQ(translated, c.translated ? TRUE : FALSE) << c.text;
}

// The cases sit on both sides of each limit: 65535 and 65536 unsigned, 32767 and 32768 or -32768
// and -32769 signed. Blanks around the number are accepted, but not between the sign and the
// digits, and trailing letters refuse the whole text. Leading zeros do not count towards overflow,
// while twenty nines must be refused and not wrap round to some small number.
INSTANTIATE_TEST_SUITE_P(
    Texts, DialogIntegerReadTest,
    ::testing::Values(ReadCase{"40000", false, 40000, true},  // the caller may take it as −25536
                      ReadCase{"65535", false, 65535, true}, ReadCase{"65536", false, 0, false},
                      ReadCase{"0", false, 0, true}, ReadCase{"-1", true, 0xFFFF, true},
                      ReadCase{"-32768", true, 0x8000, true}, ReadCase{"32767", true, 32767, true},
                      ReadCase{"32768", true, 0, false}, ReadCase{"-32769", true, 0, false},
                      ReadCase{"-1", false, 0, false}, ReadCase{"abc", false, 0, false},
                      ReadCase{"abc", true, 0, false}, ReadCase{"", false, 0, false},
                      ReadCase{"-", true, 0, false}, ReadCase{"12abc", false, 0, false},
                      ReadCase{"  42", false, 42, true}, ReadCase{"42  ", true, 42, true},
                      ReadCase{" - 4", true, 0, false},
                      ReadCase{"000000000000000000007", false, 7, true},
                      ReadCase{"99999999999999999999", false, 0, false}));

struct WriteCase {
    UINT value;
    bool is_signed;
    const char* text;
};

class DialogIntegerWriteTest : public DialogItemsTest,
                               public ::testing::WithParamInterface<WriteCase> {};

TEST_P(DialogIntegerWriteTest, ShowsTheValueAsTheSixteenBitPlatformDoes) {
    const WriteCase& c = GetParam();
    SetDlgItemInt(dialog, IDC_COUNT, c.value, c.is_signed);
    // The longest text here, "-32768", needs seven bytes with its terminator.
    char text[16];
    GetDlgItemText(dialog, IDC_COUNT, text, sizeof text);
    EXPECT_STREQ(text, c.text);
}

// The same bits read differently by sign: 0xFFFF is 65535 or -1, and 0x8000 taken as signed is
// 32768 - 65536 = -32768.
INSTANTIATE_TEST_SUITE_P(Values, DialogIntegerWriteTest,
                         ::testing::Values(WriteCase{0xFFFF, false, "65535"},
                                           WriteCase{0xFFFF, true, "-1"},
                                           WriteCase{40000, false, "40000"},
                                           WriteCase{0x8000, true, "-32768"},
                                           WriteCase{0, true, "0"}));

TEST_F(DialogItemsTest, TextRoundTripsAndIsCutToTheBuffer) {
    SetDlgItemText(dialog, IDC_NAME, "C:\\VELORA\\ICONS");
    char text[64];
    // The count leaves out the terminating null.
    EXPECT_EQ(GetDlgItemText(dialog, IDC_NAME, text, sizeof text), 15);
    EXPECT_STREQ(text, "C:\\VELORA\\ICONS");
    // A buffer of 6 holds five characters and the null, so the text is cut after "C:\VE" and the
    // return value is the copied length, not the full 15.
    EXPECT_EQ(GetDlgItemText(dialog, IDC_NAME, text, 6), 5);
    EXPECT_STREQ(text, "C:\\VE");
    // A missing control also empties the buffer, so the "C:\VE" from the previous call cannot be
    // mistaken for its text.
    EXPECT_EQ(GetDlgItemText(dialog, 999, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(DialogItemsTest, ANumberFromAMissingControlIsNotTranslated) {
    // It starts as TRUE so that only a call that writes FALSE passes.
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItemInt(dialog, 999, &translated, FALSE), 0u);
    EXPECT_FALSE(translated);
    EXPECT_EQ(SendDlgItemMessage(dialog, 999, BM_GETCHECK, 0, 0), 0);
}

TEST_F(DialogItemsTest, CheckMarksGoThroughTheButtonMessages) {
    CheckDlgButton(dialog, IDC_FAST, 1);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FAST), 1u);
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_FAST, BM_GETCHECK, 0, 0), 1);
    CheckDlgButton(dialog, IDC_FAST, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FAST), 0u);
}

TEST_F(DialogItemsTest, CheckRadioButtonChecksOneAndClearsTheRestOfTheRange) {
    // The radio buttons are in another template. TearDown knows only `dialog`, so this test
    // destroys the second dialog itself.
    HWND radios = CreateDialog(module(), MAKEINTRESOURCE(2), HWND(), recording_dialog);
    CheckDlgButton(radios, IDC_RED, 1);
    // The range runs from 110 to 112 and IDC_DRAWN is 130. Both marks are set beforehand to show
    // that the one inside the range is cleared and the one outside survives.
    CheckDlgButton(radios, IDC_DRAWN, 1);
    CheckRadioButton(radios, IDC_RED, IDC_BLUE, IDC_GREEN);
    EXPECT_EQ(IsDlgButtonChecked(radios, IDC_RED), 0u);
    EXPECT_EQ(IsDlgButtonChecked(radios, IDC_GREEN), 1u);
    EXPECT_EQ(IsDlgButtonChecked(radios, IDC_BLUE), 0u);
    EXPECT_EQ(IsDlgButtonChecked(radios, IDC_DRAWN), 1u) << "outside the range";
    DestroyWindow(radios);
}

TEST_F(DialogItemsTest, ControlsAreFoundByIdIncludingMinusOneAndDuplicates) {
    HWND about = GetDlgItem(dialog, -1);
    ASSERT_TRUE(about);
    char text[16];
    GetWindowText(about, text, sizeof text);
    EXPECT_STREQ(text, "About") << "the first of the two controls with id -1";
    // The id is kept in 16 bits, so looking up -1 succeeds although it reads back as 0xFFFF.
    EXPECT_EQ(GetDlgCtrlID(about), 0xFFFF);
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, IDC_NAME)), IDC_NAME);
    EXPECT_EQ(GetParent(GetDlgItem(dialog, IDC_NAME)), dialog);
    EXPECT_FALSE(GetDlgItem(dialog, 999));
}

TEST_F(DialogItemsTest, TheNextTabItemSkipsControlsWithoutATabStopOrDisabled) {
    HWND name = GetDlgItem(dialog, IDC_NAME);
    // IDC_SKIP lies between these two in the template but is passed over.
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, IDC_FAST), FALSE),
              GetDlgItem(dialog, IDC_COUNT));
    // Going backwards from the first tab stop wraps round to the last.
    EXPECT_EQ(GetNextDlgTabItem(dialog, name, TRUE), GetDlgItem(dialog, IDCANCEL));
    EnableWindow(GetDlgItem(dialog, IDC_FAST), FALSE);
    // With IDC_FAST disabled, the search from the name field goes on to the next tab stop after
    // it.
    EXPECT_EQ(GetNextDlgTabItem(dialog, name, FALSE), GetDlgItem(dialog, IDC_COUNT));
    // A null starting control asks for the first tab stop.
    EXPECT_EQ(GetNextDlgTabItem(dialog, HWND(), FALSE), name);
}

TEST_F(DialogItemsTest, AModelessDialogIsInitialisedAndHiddenByEndDialog) {
    HWND shown = CreateDialogParam(module(), "OwnClass", HWND(), recording_dialog, 99);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(IsWindowVisible(shown)) << "its template says WS_VISIBLE";
    EXPECT_FALSE(IsWindowVisible(dialog)) << "its template does not";
    // The record also holds the messages of the dialog made in SetUp. Its WM_INITDIALOG came first
    // and carried 0, so the 99 passed here is in a later entry.
    EXPECT_EQ(first_dialog_message(WM_INITDIALOG)->lparam, 0) << "the first dialog's";
    EXPECT_EQ(GetFocus(), GetDlgItem(shown, IDOK));
    // For a modeless dialog EndDialog only hides the window. It remains valid until DestroyWindow,
    // which is left to the caller.
    EndDialog(shown, 1);
    EXPECT_TRUE(IsWindow(shown));
    EXPECT_FALSE(IsWindowVisible(shown));
    DestroyWindow(shown);
}

}  // namespace
}  // namespace platform::testing
