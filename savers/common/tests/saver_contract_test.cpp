/*
 * Loads a real test module and checks what a host relies on: its entries by name and ordinal, the
 * title and enabled flag it reports, and when it reads its settings. Tests that need particular
 * settings start the session and write WIN.INI before loading. Those that load successfully free
 * the module again at the end.
 */
#include <gtest/gtest.h>

#include "saver_exports.h"
#include "saver_profile.h"
#include "testing/session_fixture.h"

namespace {

// TESTSAVR.SAV, a module of the group that exports its initialisation as LIBMAIN.
class SaverContractTest : public platform::testing::SessionTest {
  protected:
    // Set in the constructor, so the module directory is in place before a test starts its
    // session.
    SaverContractTest() { config().package_dir = VELORA_TEST_MODULE_DIR; }

    HINSTANCE load() {
        // Some tests have already called this to write keys, so a repeated call has to keep what
        // they wrote.
        session();
        HINSTANCE module = LoadLibrary("TESTSAVR.SAV");
        // LoadLibrary reports failure as a value below 32.
        EXPECT_GE(module.value(), 32) << "TESTSAVR.SAV not found in " << VELORA_TEST_MODULE_DIR;
        return module;
    }

    static int16_t enabled_flag(HINSTANCE module) {
        auto init = reinterpret_cast<SAVERINITPROC>(GetProcAddress(module, "SAVERINIT"));
        // Neither 0 nor 1, so an entry that stored nothing would be noticed.
        int16_t flag = -1;
        init(&flag);
        return flag;
    }
};

TEST_F(SaverContractTest, ExportsEachEntryByNameAndByItsOrdinal) {
    HINSTANCE module = load();
    const struct {
        const char* name;
        WORD ordinal;
    } entries[] = {{"WEP", SAVER_ORDINAL_WEP},
                   {"SAVERINIT", SAVER_ORDINAL_INIT},
                   {"SAVERDRAW", SAVER_ORDINAL_DRAW},
                   {"SAVERDLGPROC", SAVER_ORDINAL_DIALOG},
                   {"LIBMAIN", SAVER_ORDINAL_LIBMAIN}};
    for (const auto& entry : entries) {
        FARPROC by_name = GetProcAddress(module, entry.name);
        ASSERT_NE(by_name, nullptr) << entry.name;
        // MAKEINTRESOURCE passes the ordinal in place of a name; both lookups must reach the same
        // address.
        EXPECT_EQ(by_name, GetProcAddress(module, MAKEINTRESOURCE(entry.ordinal))) << entry.name;
    }
    FreeLibrary(module);
}

TEST_F(SaverContractTest, ExportsItsOwnRoutinesAfterTheContractsFive) {
    session();
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Test Saver Pixels", "7"));
    HINSTANCE module = load();
    FARPROC own = GetProcAddress(module, "TESTPIXELS");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(6)), own);
    EXPECT_EQ(reinterpret_cast<int16_t (*)(void)>(own)(), 7);
    // The module lists one extra export, at ordinal 6, so the next ordinal has to be empty.
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(7)), nullptr);
    FreeLibrary(module);
}

// The module's own initialisation runs after its settings are read and can refuse the load.
TEST_F(SaverContractTest, AnInitialisationThatFailsLeavesNoModule) {
    session();
    // Reading does not check the range of 1 to 100, so the 0 reaches the module's initialisation,
    // which returns FALSE for it.
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Test Saver Pixels", "0"));
    HINSTANCE module = LoadLibrary("TESTSAVR.SAV");
    EXPECT_LT(module.value(), 32);
    EXPECT_FALSE(GetModuleHandle("TESTSAVR"));
}

TEST_F(SaverContractTest, InitReportsTheSameTitleEveryTime) {
    HINSTANCE module = load();
    auto init = reinterpret_cast<SAVERINITPROC>(GetProcAddress(module, MAKEINTRESOURCE(2)));
    int16_t flag = -1;
    LPCSTR title = init(&flag);
    EXPECT_STREQ(title, "Test pattern");
    EXPECT_EQ(flag, 1);
    // This compares the pointers, not the text: the title must be the same string in memory each
    // time.
    EXPECT_EQ(init(&flag), title);
    FreeLibrary(module);
}

TEST_F(SaverContractTest, ReadsSettingsWhenLoadedAndOnlyThen) {
    session();
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Test Saver On", "No"));
    HINSTANCE module = load();
    EXPECT_EQ(enabled_flag(module), 0);
    // Under this module's rule an empty value means yes, so reading it again now would turn the
    // flag to 1.
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Test Saver On", ""));
    EXPECT_EQ(enabled_flag(module), 0);
    // The module has to be unloaded first, since loading it while still in memory would not run
    // its initialisation again.
    FreeLibrary(module);
    module = load();
    EXPECT_EQ(enabled_flag(module), 1);
    FreeLibrary(module);
}

TEST_F(SaverContractTest, ExportedInitialisationAgreesToStayLoaded) {
    HINSTANCE module = load();
    auto libmain = reinterpret_cast<LIBMAINPROC>(GetProcAddress(module, "LIBMAIN"));
    char no_command_line[1] = "";
    EXPECT_NE(libmain(module, module.value(), 0, no_command_line), 0);
    auto wep = reinterpret_cast<WEPPROC>(GetProcAddress(module, "WEP"));
    EXPECT_EQ(wep(WEP_FREE_DLL), 1);
    FreeLibrary(module);
}

}  // namespace
