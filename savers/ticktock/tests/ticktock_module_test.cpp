#include <gtest/gtest.h>

#include "saver_exports.h"
#include "savers/testing/saver_host_test.h"
#include "win16.h"

namespace {

// TICKTOCK as a compact module: its title and flag as read at load (its exports and dialog
// template are in the table test over every module).
class ClockModuleTest : public velora_host::testing::SaverHostTest {
  protected:
    HINSTANCE load() {
        session();
        HINSTANCE module = LoadLibrary("TICKTOCK.SAV");
        EXPECT_GE(module.value(), 32);
        return module;
    }
};

struct StoredFlag {
    const char* value;
    int16_t enabled;
};

class ClockFlagTest : public ClockModuleTest, public ::testing::WithParamInterface<StoredFlag> {};

TEST_P(ClockFlagTest, ReportsTheTitleAndTheFlagReadAtLoad) {
    session();
    if (GetParam().value) {
        ASSERT_TRUE(WriteProfileString("Idle Visions", "Clock On", GetParam().value));
    }
    HINSTANCE module = load();
    auto init = reinterpret_cast<SAVERINITPROC>(GetProcAddress(module, "SAVERINIT"));
    ASSERT_NE(init, nullptr);
    int16_t enabled = -1;
    EXPECT_STREQ(init(&enabled), "Clock");
    EXPECT_EQ(enabled, GetParam().enabled);
    FreeLibrary(module);
}

INSTANTIATE_TEST_SUITE_P(Values, ClockFlagTest,
                         ::testing::Values(StoredFlag{nullptr, 1}, StoredFlag{"Y", 1},
                                           StoredFlag{"yes", 1}, StoredFlag{"", 0},
                                           StoredFlag{"n", 0}));

}  // namespace
