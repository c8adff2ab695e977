#include <gtest/gtest.h>

#include "saver_exports.h"
#include "testing/session_fixture.h"
#include "win16.h"

namespace {

// WORMS.SAV as a module with an exported initialisation: five exports, yes unless "n".
class WormsModuleTest : public platform::testing::SessionTest {};

TEST_F(WormsModuleTest, ExportsItsFiveEntriesByNameAndOrdinal) {
    session();
    HINSTANCE module = LoadLibrary("WORMS.SAV");
    ASSERT_GE(module.value(), 32);
    const char* names[] = {"WEP", "SAVERINIT", "SAVERDRAW", "SAVERDLGPROC", "LIBMAIN"};
    for (WORD ordinal = 1; ordinal <= 5; ++ordinal) {
        FARPROC by_name = GetProcAddress(module, names[ordinal - 1]);
        EXPECT_NE(by_name, nullptr) << names[ordinal - 1];
        EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(ordinal)), by_name);
    }
    FreeLibrary(module);
}

struct StoredFlag {
    const char* value;  // nullptr: no key
    int16_t enabled;
};

class WormsFlagTest : public platform::testing::SessionTest,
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
