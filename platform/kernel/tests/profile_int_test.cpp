/*
 * Tests how GetProfileInt turns stored text into an unsigned 16-bit number, and when it gives the
 * default instead. Each row of the table writes its own WIN.INI before the session is reached,
 * then makes one call. The last test covers null names.
 */
#include <optional>
#include <string>

#include "kernel/core/windows_directory.h"
#include "kernel/tests/profile_test_support.h"
#include "testing/session_fixture.h"
#include "win16/profile.h"

namespace platform {
namespace {

struct IntCase {
    const char* name;
    std::optional<std::string> stored;  // nothing: the key is missing
    int default_value;
    UINT expected;
};

class ProfileIntTest : public testing::SessionTest,
                       public ::testing::WithParamInterface<IntCase> {};

TEST_P(ProfileIntTest, ReadsTheValueAsAnUnsigned16BitNumber) {
    const IntCase& c = GetParam();
    // The other key keeps the section present, so a row without a value tests a missing key and
    // not a missing section.
    std::string text = "[Idle Visions]\r\nOther=1\r\n";
    if (c.stored) {
        text += "Clock size=" + *c.stored + "\r\n";
    }
    testing::put_file(windows_directory_host(config()) / "WIN.INI", text);
    session();
    EXPECT_EQ(GetProfileInt("Idle Visions", "Clock size", c.default_value), c.expected);
}

// Digits are read up to the first other character, then cut to 16 bits: 70000 - 65536 is 4464, and
// -5 becomes 65536 - 5 = 65531. Text without leading digits counts as 0, while an empty value
// gives the default, which is cut the same way.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ProfileIntTest,
    ::testing::Values(
        IntCase{"Decimal", "150", 7, 150}, IntCase{"BlanksAroundIgnored", "  150  ", 7, 150},
        IntCase{"QuotesDropped", "\"150\"", 7, 150}, IntCase{"LeadingDigitsOfText", "12abc", 7, 12},
        IntCase{"StopsAtABlankInside", "3 4", 7, 3}, IntCase{"Plus", "+8", 7, 8},
        IntCase{"NegativeIsTwosComplement", "-5", 7, 65531}, IntCase{"Largest", "65535", 7, 65535},
        IntCase{"WrapsModulo65536", "70000", 7, 4464},
        IntCase{"ManyDigitsStillWrap", "1000000000000", 7, 4096},
        IntCase{"TextIsZero", "abc", 7, 0}, IntCase{"LoneSignIsZero", "-", 7, 0},
        IntCase{"SignBeforeBlankIsZero", "- 5", 7, 0}, IntCase{"NoHexadecimal", "0x10", 7, 0},
        IntCase{"EmptyValueGivesDefault", "", 7, 7},
        IntCase{"MissingKeyGivesDefault", std::nullopt, 7, 7},
        IntCase{"NegativeDefaultCutTo16Bits", std::nullopt, -1, 65535}),
    testing::CaseName());

class ProfileIntArgumentsTest : public testing::SessionTest {};

TEST_F(ProfileIntArgumentsTest, MissingNamesGiveTheDefault) {
    testing::put_file(windows_directory_host(config()) / "WIN.INI", "[S]\r\nN=3\r\n");
    session();
    // Shows that the entry can be found, so each 9 below comes from the null name.
    EXPECT_EQ(GetProfileInt("S", "N", 9), 3u);
    EXPECT_EQ(GetProfileInt(nullptr, "N", 9), 9u);
    EXPECT_EQ(GetProfileInt("S", nullptr, 9), 9u);
    EXPECT_EQ(GetPrivateProfileInt("S", "N", 9, nullptr), 9u);
}

}  // namespace
}  // namespace platform
