/*
 * Checks loading a saver module: what it reports, when it is unloaded and what the user is told
 * when loading fails. The loads happen inside as_host, in the host's task, and each failure must
 * give an empty result together with a full sentence in error.
 */
#include <gtest/gtest.h>

#include "savers/testing/saver_host_test.h"
#include "standins/velora/saver/saver_library.h"

namespace velora_host {
namespace {

class SaverLibraryTest : public testing::SaverHostTest {};

TEST_F(SaverLibraryTest, ReportsTheTitleAndFlagOfALoadedModule) {
    session();
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Fade On", "N"));
    as_host([] {
        std::string error;
        std::optional<SaverLibrary> fade = SaverLibrary::load("Z:\\FADE.SAV", error);
        ASSERT_TRUE(fade) << error;
        EXPECT_EQ(fade->describe().title, "Fade to black");
        EXPECT_FALSE(fade->describe().enabled);
        EXPECT_NE(fade->dialog_procedure(), nullptr);
    });
}

TEST_F(SaverLibraryTest, UnloadsTheModuleWhenDone) {
    as_host([] {
        std::string error;
        {
            std::optional<SaverLibrary> fade = SaverLibrary::load("Z:\\FADE.SAV", error);
            ASSERT_TRUE(fade) << error;
            // The moved-from optional still holds an object, and reset() destroys it; that must
            // not unload the module, which now belongs to moved.
            std::optional<SaverLibrary> moved(std::move(*fade));
            fade.reset();
            EXPECT_TRUE(GetModuleHandle("FADE"));
        }
        // Leaving the block destroyed the last owner.
        EXPECT_FALSE(GetModuleHandle("FADE"));
    });
}

struct FailedLoad {
    const char* path;
    const char* reason;
};

class SaverLoadFailureTest : public testing::SaverHostTest,
                             public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(SaverLoadFailureTest, ReportsWhyInWords) {
    put_file("BAD.SAV", "not a module");
    put_test_module("NOINIT.DLL");
    as_host([] {
        std::string error;
        EXPECT_FALSE(SaverLibrary::load(GetParam().path, error));
        // The message is a fixed opening, the path as given and the reason, as in "cannot load the
        // screen saver C:\NONE.SAV: there is no such file".
        EXPECT_EQ(error, std::string("cannot load the screen saver ") + GetParam().path + ": " +
                             GetParam().reason);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Modules, SaverLoadFailureTest,
    ::testing::Values(FailedLoad{"C:\\NONE.SAV", "there is no such file"},
                      FailedLoad{"C:\\BAD.SAV", "it is not a screen-saver module"},
                      FailedLoad{"C:\\NOINIT.DLL", "its initialisation refused to load it"}));

TEST_F(SaverLibraryTest, RefusesALibraryWithoutTheSaverEntries) {
    put_test_module("TESTLIB.DLL");
    as_host([] {
        std::string error;
        EXPECT_FALSE(SaverLibrary::load("C:\\TESTLIB.DLL", error));
        EXPECT_EQ(error, "cannot use C:\\TESTLIB.DLL: it does not export SAVERINIT and SAVERDRAW");
        // The refusal must not leave the library loaded behind it.
        EXPECT_FALSE(GetModuleHandle("TESTLIB"));
    });
}

}  // namespace
}  // namespace velora_host
