#include <gtest/gtest.h>

#include "saver_exports.h"
#include "savers/testing/saver_host_test.h"
#include "win16.h"

namespace {

// WORMS counts every value but one beginning with "n" as yes (its exports are in the table test
// over every module).
struct StoredFlag {
    const char* value;  // nullptr: no key
    int16_t enabled;
};

class WormsFlagTest : public velora_host::testing::SaverHostTest,
                      public ::testing::WithParamInterface<StoredFlag> {};

TEST_P(WormsFlagTest, CountsEveryValueButOneBeginningWithNAsYes) {
    session();
    if (GetParam().value) {
        ASSERT_TRUE(WriteProfileString("Idle Visions", "Worms On", GetParam().value));
    }
    HINSTANCE module = LoadLibrary("WORMS.SAV");
    auto init = reinterpret_cast<SAVERINITPROC>(GetProcAddress(module, "SAVERINIT"));
    int16_t enabled = -1;
    EXPECT_STREQ(init(&enabled), "Can of Worms");
    EXPECT_EQ(enabled, GetParam().enabled);
    FreeLibrary(module);
}

INSTANTIATE_TEST_SUITE_P(Values, WormsFlagTest,
                         ::testing::Values(StoredFlag{nullptr, 1}, StoredFlag{"y", 1},
                                           StoredFlag{"x", 1}, StoredFlag{"0", 1},
                                           StoredFlag{"", 1}, StoredFlag{"n", 0},
                                           StoredFlag{"No", 0}));

}  // namespace
