#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saver_exports.h"
#include "saver_profile.h"
#include "savers/testing/saver_host_test.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

enum class Group { Compact, Libmain };

// Every module of the package as the contract's table states it; a new module adds its row.
struct ModuleRow {
    const char* file;
    const char* title;
    Group group;
    const char* enabled_key;                      // the first key of its settings
    std::vector<const char*> extra_exports = {};  // from ordinal 6 on
    bool yes_only_y = false;  // a LIBMAIN module that reads its flags as the compact ones do
    // Continue calls after which its picture tells one seed from another.
    uint32_t calls_to_show = 300;
};

const ModuleRow every_module[] = {
    {"FADE.SAV", "Fade to black", Group::Compact, "Fade On"},
    {"TICKTOCK.SAV", "Clock", Group::Compact, "Clock On"},
    {"WALL.SAV", "Wallpaper", Group::Compact, "Wallpaper On"},
    {"SPACE.SAV", "Spaceflight", Group::Compact, "Space On"},
    {"FLASH.SAV", "Flashlight", Group::Compact, "Flashlight On"},
    {"SPHERES.SAV", "Spheres", Group::Compact, "Spheres On"},
    {"WORMS.SAV", "Can of Worms", Group::Libmain, "Worms On"},
    {"SKY.SAV", "Sky in the Night", Group::Libmain, "Sky On"},
    {"FLEX.SAV", "Flex", Group::Compact, "Flex On"},
    {"FIRE.SAV", "Fireworks", Group::Compact, "Fire On"},
    {"AQUARIUM.SAV", "Aquarium", Group::Compact, "Aquarium On"},
    // Its eyes open after a random wait of up to 100 steps of 50 calls each.
    {"FOREST.SAV", "Wild Forest (wf)", Group::Libmain, "Forest On", {}, false, 5000},
    {"TRAILS.SAV", "Trails", Group::Libmain, "Trails On", {}, true},
    {"LIFE.SAV", "Life Saver (no pun intended)", Group::Libmain, "Life On"},
    {"SHUFFLER.SAV", "Shuffler", Group::Libmain, "Shuffler On"},
    {"SOLIDS.SAV", "Solids", Group::Libmain, "Solids On"},
    {"RAIDERS.SAV", "Raiders", Group::Libmain, "Raiders On", {"SHOT"}},
    {"MAZE.SAV", "Maze", Group::Libmain, "Maze On"},
};

class EveryModuleTest : public velora_host::testing::SaverHostTest,
                        public ::testing::WithParamInterface<ModuleRow> {
  protected:
    HINSTANCE load() {
        session();
        HINSTANCE module = LoadLibrary(GetParam().file);
        EXPECT_GE(module.value(), 32) << GetParam().file;
        return module;
    }

    static int16_t enabled_flag(HINSTANCE module, std::string* title = nullptr) {
        auto init = reinterpret_cast<SAVERINITPROC>(GetProcAddress(module, "SAVERINIT"));
        int16_t flag = -1;
        LPCSTR text = init(&flag);
        if (title) {
            *title = text;
        }
        return flag;
    }
};

TEST_P(EveryModuleTest, ReportsItsTitleAndIsEnabledByDefault) {
    HINSTANCE module = load();
    std::string title;
    EXPECT_EQ(enabled_flag(module, &title), 1);
    EXPECT_EQ(title, GetParam().title);
    FreeLibrary(module);
}

TEST_P(EveryModuleTest, ExportsTheContractsEntriesByNameAndOrdinalAndItsOwnAfterThem) {
    HINSTANCE module = load();
    std::vector<const char*> names{"WEP", "SAVERINIT", "SAVERDRAW", "SAVERDLGPROC"};
    if (GetParam().group == Group::Libmain) {
        names.push_back("LIBMAIN");
    } else {
        EXPECT_EQ(GetProcAddress(module, "LIBMAIN"), nullptr)
            << "the initialisation is not exported";
        names.push_back(nullptr);
    }
    names.insert(names.end(), GetParam().extra_exports.begin(), GetParam().extra_exports.end());
    for (WORD ordinal = 1; ordinal <= names.size(); ++ordinal) {
        const char* name = names[ordinal - 1];
        FARPROC by_ordinal = GetProcAddress(module, MAKEINTRESOURCE(ordinal));
        if (!name) {
            EXPECT_EQ(by_ordinal, nullptr) << ordinal;
            continue;
        }
        FARPROC by_name = GetProcAddress(module, name);
        EXPECT_NE(by_name, nullptr) << name;
        EXPECT_EQ(by_ordinal, by_name) << name;
    }
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(WORD(names.size() + 1))), nullptr);
    FreeLibrary(module);
}

// An empty enabled key: no for a compact module (and TRAILS), yes for the others; "No" is no for
// all.
TEST_P(EveryModuleTest, ReadsItsEnabledKeyByItsGroupsRule) {
    session();
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, GetParam().enabled_key, ""));
    HINSTANCE module = load();
    EXPECT_EQ(enabled_flag(module), GetParam().group == Group::Libmain && !GetParam().yes_only_y);
    FreeLibrary(module);
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, GetParam().enabled_key, "No"));
    module = load();
    EXPECT_EQ(enabled_flag(module), 0);
    FreeLibrary(module);
}

TEST_P(EveryModuleTest, FindsItsDialogAsNumberOneAndAsDialogbox) {
    HINSTANCE module = load();
    HRSRC by_number = FindResource(module, MAKEINTRESOURCE(1), RT_DIALOG);
    EXPECT_TRUE(by_number);
    EXPECT_EQ(FindResource(module, "DIALOGBOX", RT_DIALOG), by_number);
    FreeLibrary(module);
}

std::string module_name(const ::testing::TestParamInfo<ModuleRow>& row) {
    std::string name = row.param.file;
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Package, EveryModuleTest, ::testing::ValuesIn(every_module), module_name);

// Runs as `velora saver NAME --png` makes them: a millisecond a continue call and a read of the
// tick count, so modules that pace themselves see time pass.
class EveryModuleRunTest : public velora_host::testing::SaverRunTest,
                           public ::testing::WithParamInterface<ModuleRow> {
  protected:
    EveryModuleRunTest() : SaverRunTest(GetParam().file) {}

    // From a white screen: FADE and FLASH work on the picture they find.
    velora_host::testing::SaverRunRecord run_from(uint32_t seed) {
        paint_screen(RGB(255, 255, 255));
        return run_module({.seed = seed,
                           .stop_at_call = GetParam().calls_to_show,
                           .ms_per_call = 1,
                           .read_quantum = 1});
    }
};

TEST_P(EveryModuleRunTest, TheSameSeedGivesTheSamePictureAndAnotherAnother) {
    velora_host::testing::SaverRunRecord first = run_from(31337);
    velora_host::testing::SaverRunRecord again = run_from(31337);
    velora_host::testing::SaverRunRecord other = run_from(4242);
    EXPECT_TRUE(first.frame.pixels == again.frame.pixels);
    EXPECT_FALSE(first.frame.pixels == other.frame.pixels);
}

TEST_P(EveryModuleRunTest, ReleasesEverythingItsRunMade) {
    velora_host::testing::SaverRunRecord run = run_from(5);
    EXPECT_GT(run.calls, 0u);
    velora_host::testing::expect_no_leaks(run.leaks);
}

INSTANTIATE_TEST_SUITE_P(Package, EveryModuleRunTest, ::testing::ValuesIn(every_module),
                         module_name);

}  // namespace
