/*
 * Checks how a directory's screen savers are listed and how one is picked from the list by a seed.
 * The fixture puts two modules and one broken file on drive C; tests that need a module off write
 * its WIN.INI key before catalog() lists the drive in the host's task.
 */
#include <gtest/gtest.h>

#include <set>

#include "savers/testing/saver_host_test.h"
#include "standins/velora/saver/saver_catalog.h"

namespace velora_host {
namespace {

// C:\ holds FADE.SAV, TESTSAVR.SAV and a file that only looks like a module.
class SaverCatalogTest : public testing::SaverHostTest {
  protected:
    SaverCatalogTest() {
        std::filesystem::copy_file(std::filesystem::path(VELORA_PACKAGE_DIR) / "FADE.SAV",
                                   drive_c() / "FADE.SAV");
        put_test_module("TESTSAVR.SAV");
        put_file("BROKEN.SAV", "text");
        session();
    }

    SaverCatalog catalog() {
        SaverCatalog listed;
        as_host([&] { listed = list_savers("C:\\"); });
        return listed;
    }
};

TEST_F(SaverCatalogTest, ListsEveryModuleWithItsTitleAndFlag) {
    // No key is written for FADE, which is still expected to be enabled below.
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Test Saver On", "n"));
    SaverCatalog listed = catalog();
    ASSERT_EQ(listed.modules.size(), 2u);
    EXPECT_EQ(listed.modules[0].file, "FADE.SAV");
    EXPECT_EQ(listed.modules[0].dos_path, "C:\\FADE.SAV");
    EXPECT_EQ(listed.modules[0].description.title, "Fade to black");
    EXPECT_TRUE(listed.modules[0].description.enabled);
    EXPECT_EQ(listed.modules[1].file, "TESTSAVR.SAV");
    EXPECT_EQ(listed.modules[1].description.title, "Test pattern");
    EXPECT_FALSE(listed.modules[1].description.enabled);
    // A file that cannot be loaded adds a sentence here and no entry to modules.
    EXPECT_EQ(listed.problems,
              (std::vector<std::string>{"cannot load the screen saver C:\\BROKEN.SAV: it is not a "
                                        "screen-saver module"}));
}

TEST_F(SaverCatalogTest, ChoosesOnlyAmongTheEnabledModules) {
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Fade On", "n"));
    SaverCatalog listed = catalog();
    // Fifty seeds in a row must pass over the disabled FADE.SAV; the result is dereferenced
    // unchecked because one module stays enabled.
    for (uint32_t seed = 0; seed < 50; ++seed) {
        EXPECT_EQ(choose_enabled(listed, seed)->file, "TESTSAVR.SAV");
    }
}

TEST_F(SaverCatalogTest, ChoosesEachEnabledModuleForSomeSeed) {
    SaverCatalog listed = catalog();
    std::set<std::string> chosen;
    for (uint32_t seed = 0; seed < 50; ++seed) {
        chosen.insert(choose_enabled(listed, seed)->file);
    }
    // The set drops repeats, so it equals both names only if neither module is out of reach of
    // seeds 0 to 49.
    EXPECT_EQ(chosen, (std::set<std::string>{"FADE.SAV", "TESTSAVR.SAV"}));
}

TEST_F(SaverCatalogTest, ChoosesNothingWhenNoModuleIsEnabled) {
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Fade On", "n"));
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Test Saver On", "n"));
    // With both off, the answer is empty rather than a disabled module.
    EXPECT_FALSE(choose_enabled(catalog(), 7));
}

}  // namespace
}  // namespace velora_host
