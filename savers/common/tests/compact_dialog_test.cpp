/*
 * Drives the shared settings dialog of a compact module from outside, the way a user would. The
 * tests write keys to WIN.INI, open the dialog, type and tick, press a button, and then check the
 * controls, the message boxes, how the run ended and the text of WIN.INI. Keys have to be written
 * before open(), because the module reads its settings when it loads. Parameterised tests cover
 * the flag rule, the refusals and the placing over an owner window.
 */
#include <gtest/gtest.h>

#include "saver_profile.h"
#include "savers/testing/saver_dialog_test.h"

namespace {

using velora_host::SaverDialogEnd;

// These numbers must match the `control` fields of the module's table. Size has the lower control
// number but comes after speed in that table, which lets the tests tell control order from table
// order.
constexpr int enabled_box = 3;
constexpr int size_field = 4;
constexpr int speed_field = 5;
constexpr int count_field = 6;
constexpr int mirror_box = 7;

// Compared word for word with the box the dialog shows, so these must stay equal to the messages
// in the module's table.
constexpr char size_message[] = "The size must be between 30 and 300";
constexpr char speed_message[] = "The speed must be between 1 and 20";

// TESTCMPT.SAV, a compact module whose dialog has three number fields and two check boxes.
class CompactDialogTest : public velora_host::testing::SaverDialogTest {
  protected:
    void SetUp() override {
        session();
        put_test_module("TESTCMPT.SAV");
    }

    // An ASSERT that fails here returns only from this helper; the calling test carries on with
    // its next line.
    void open(RECT owner = default_owner) {
        open_dialog("C:\\TESTCMPT.SAV", owner);
        ASSERT_TRUE(IsWindow(dialog())) << run().error;
    }

    void write_key(const char* key, const char* value) {
        ASSERT_TRUE(WriteProfileString(SAVER_SECTION, key, value));
    }
};

TEST_F(CompactDialogTest, ShowsTheSettingsReadAtLoad) {
    write_key("Compact Size", "120");
    // 40000 does not fit a signed 16-bit variable and is held there as -25536; only unsigned
    // formatting brings 40000 back. The speed key is left out, so its field shows the default, 2.
    write_key("Compact Count", "40000");
    write_key("Compact Mirror", "Y");
    open();
    EXPECT_EQ(text(size_field), "120");
    EXPECT_EQ(text(speed_field), "2");
    EXPECT_EQ(text(count_field), "40000") << "numbers are shown unsigned";
    EXPECT_TRUE(checked(enabled_box));
    EXPECT_TRUE(checked(mirror_box));
    press(IDCANCEL);
}

struct FlagCase {
    const char* stored;  // nullptr: no key
    bool enabled;
};

class CompactFlagTest : public CompactDialogTest, public ::testing::WithParamInterface<FlagCase> {};

// Only a value beginning with "y" or "Y" is yes; whatever it was, OK writes it back as "y" or "n".
TEST_P(CompactFlagTest, ReadsYesOnlyForYAndWritesItBackInLowerCase) {
    // A null pointer leaves the key out altogether, which is a different case from storing an
    // empty value.
    if (GetParam().stored) {
        write_key("Compact On", GetParam().stored);
    }
    open();
    EXPECT_EQ(checked(enabled_box), GetParam().enabled);
    // OK gets past the range checks because size and speed still hold their defaults, 75 and 2.
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_NE(win_ini().find(GetParam().enabled ? "Compact On=y\r\n" : "Compact On=n\r\n"),
              std::string::npos)
        << win_ini();
}

// A missing key takes the table's default of 1 and is yes, while a key present but empty does not
// begin with "y" and is no.
INSTANTIATE_TEST_SUITE_P(Values, CompactFlagTest,
                         ::testing::Values(FlagCase{nullptr, true}, FlagCase{"Y", true},
                                           FlagCase{"yes", true}, FlagCase{"", false},
                                           FlagCase{"n", false}, FlagCase{"No", false}));

// One pair of typed values, with the field that must be refused and the message that must appear.
struct RefusalCase {
    const char* size;
    const char* speed;
    int refused_field;
    const char* message;
};

class CompactRefusalTest : public CompactDialogTest,
                           public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CompactRefusalTest, RefusesTheFirstFieldOutOfRangeAndStaysOpen) {
    const RefusalCase& c = GetParam();
    open();
    type(size_field, c.size);
    type(speed_field, c.speed);
    press(IDOK);

    // Exactly one box, even for size 29 with speed 21 where both are wrong: checking stops at the
    // first refusal.
    ASSERT_EQ(boxes().size(), 1u);
    const platform::MessageBoxRecord& box = boxes().front();
    EXPECT_EQ(box.owner, dialog());
    EXPECT_EQ(box.text, c.message);
    // The dialog passes no caption, and "Error" is what MessageBox shows in that case.
    EXPECT_FALSE(box.caption.has_value());
    EXPECT_EQ(box.shown_caption, "Error");
    EXPECT_EQ(box.style, MB_ICONHAND);

    EXPECT_TRUE(IsWindow(dialog()));
    EXPECT_FALSE(run().end.has_value());
    EXPECT_EQ(GetFocus(), control(c.refused_field));
    // EM_GETSEL packs the start of the selection into the low word and its end into the high word.
    LRESULT selection = SendMessage(control(c.refused_field), EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), text(c.refused_field).size()) << "the whole text is selected";
    // No key was written beforehand, so even one setting saved ahead of the failed check would
    // show up here.
    EXPECT_EQ(win_ini(), "") << "nothing is written";
    press(IDCANCEL);
}

// 40000 is read unsigned and compared as a signed 16-bit value, below every lower bound; a field
// that is not a number reads as 0. The fields are checked in the order of their controls (size
// before speed), not in the order of the settings table.
INSTANTIATE_TEST_SUITE_P(Values, CompactRefusalTest,
                         ::testing::Values(RefusalCase{"29", "2", size_field, size_message},
                                           RefusalCase{"301", "2", size_field, size_message},
                                           RefusalCase{"40000", "2", size_field, size_message},
                                           RefusalCase{"big", "2", size_field, size_message},
                                           RefusalCase{"30", "0", speed_field, speed_message},
                                           RefusalCase{"300", "21", speed_field, speed_message},
                                           RefusalCase{"29", "21", size_field, size_message}));

TEST_F(CompactDialogTest, CancelAfterARefusalLeavesSettingsAndWinIniAsTheyWere) {
    write_key("Compact On", "yes");
    // 500 lies outside 30 to 300, yet loading does not check ranges, so it must survive and be
    // shown again below.
    write_key("Compact Size", "500");
    const std::string before = win_ini();
    open();
    // The size typed is acceptable and only the speed is refused. That shows a good field is not
    // kept when a later one fails.
    type(size_field, "40");
    type(speed_field, "40000");
    set_check(enabled_box, false);
    press(IDOK);
    ASSERT_EQ(boxes().size(), 1u);
    press(IDCANCEL);
    EXPECT_TRUE(run().finished);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    // Still yes, from the stored "yes": the box was unticked, but neither the refused OK nor
    // Cancel stored that.
    EXPECT_TRUE(run().enabled_after);
    EXPECT_EQ(win_ini(), before);

    open();
    EXPECT_EQ(text(size_field), "500") << "the module kept the value it read";
    EXPECT_EQ(text(speed_field), "2");
    EXPECT_TRUE(checked(enabled_box));
    press(IDCANCEL);
}

TEST_F(CompactDialogTest, OkStoresTheSettingsAndWritesEveryKeyInTableOrder) {
    open();
    // 300 and 1 are the very ends of their ranges, so this also shows that both bounds are
    // accepted.
    type(size_field, "300");
    type(speed_field, "1");
    type(count_field, "40000");
    set_check(enabled_box, false);
    set_check(mirror_box, true);
    press(IDOK);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(run().finished);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_TRUE(run().enabled_before);
    EXPECT_FALSE(run().enabled_after);
    // Speed stands before size as in the table, although the controls run the other way. All five
    // keys appear, whether or not they were changed.
    EXPECT_EQ(win_ini(),
              "[Idle Visions]\r\nCompact On=n\r\nCompact Speed=1\r\nCompact Size=300\r\n"
              "Compact Mirror=y\r\nCompact Count=40000\r\n");

    open();
    EXPECT_EQ(text(size_field), "300") << "the next dialog shows the stored settings";
    EXPECT_FALSE(checked(enabled_box));
    EXPECT_TRUE(checked(mirror_box));
    press(IDCANCEL);
}

struct CentringCase {
    const char* what;
    RECT owner;
};

class CompactCentringTest : public CompactDialogTest,
                            public ::testing::WithParamInterface<CentringCase> {};

// x = (P.left + P.right + D.left - D.right) / 2 in signed 16 bits, halved by a shift: the sum
// wraps around and an odd negative sum rounds down.
int16_t centred(int owner_low, int owner_high, int size) {
    // The dialog's size stands for D.right - D.left, so the formula serves for both axes.
    int sum = owner_low + owner_high - size;
    // Brings the sum into -32768 to 32767 as 16-bit arithmetic would. With edges 20000 and 32000
    // and a size of 200, 51800 becomes -13736, and half of that is -6868.
    int wrapped = ((sum + 0x8000) & 0xFFFF) - 0x8000;
    // Division in C++ rounds towards zero, so negative sums are turned round to match an
    // arithmetic shift: -7 gives -(8 / 2) = -4, not -3, and -8 gives -(9 / 2) = -4.
    return int16_t(wrapped >= 0 ? wrapped / 2 : -((1 - wrapped) / 2));
}

TEST_P(CompactCentringTest, CentresTheDialogOverItsOwner) {
    open(GetParam().owner);
    RECT placed;
    // The size is measured from the window itself, so the expected position does not depend on
    // fixed dialog dimensions.
    GetWindowRect(dialog(), &placed);
    int width = placed.right - placed.left;
    int height = placed.bottom - placed.top;
    const RECT& owner = GetParam().owner;
    EXPECT_EQ(placed.left, centred(owner.left, owner.right, width));
    EXPECT_EQ(placed.top, centred(owner.top, owner.bottom, height));
    press(IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, CompactCentringTest,
    ::testing::Values(CentringCase{"OverTheScreen", {0, 0, 640, 480}},
                      CentringCase{"OffsetOwner", {101, 33, 540, 430}},
                      CentringCase{"OddNegativeSumRoundsDown", {-301, -201, 0, 0}},
                      CentringCase{"SumWrapsAround", {20000, 20000, 32000, 32000}}),
    [](const auto& owner) { return std::string(owner.param.what); });

}  // namespace
