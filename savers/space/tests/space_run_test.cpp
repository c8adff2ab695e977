#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kernel/memory/global_heap.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using velora_host::testing::SaverRunRecord;

constexpr int centre_x = 320;
constexpr int centre_y = 240;

class SpaceRunTest : public velora_host::testing::SaverRunTest {
  protected:
    SpaceRunTest() : SaverRunTest("SPACE.SAV") {}

    // `frames` frames: the callback's first call comes before the first.
    SaverRunRecord fly(uint32_t frames, uint32_t seed = 1) {
        return run_module({.seed = seed, .stop_at_call = frames + 1, .keep_journal = true});
    }
};

struct SpeedCase {
    const char* speed;
    uint32_t slots;           // the star block holds 20 bytes a slot
    size_t first_approaches;  // in the first frame
};

class SpaceSpeedTest : public SpaceRunTest, public ::testing::WithParamInterface<SpeedCase> {};

// Three stars are born a pass and first approach in the next, erasing the pixel at (-1, -1)
// where no star was drawn yet: two passes a frame at speed 50 give 3 first approaches, one pass
// at 15 none, five passes at 125 four times 3.
TEST_P(SpaceSpeedTest, HasFewerStarsAndMorePassesAFrameTheFasterItFlies) {
    const SpeedCase& c = GetParam();
    set("Space Speed", c.speed);
    SaverRunRecord run = fly(1);
    size_t first_approaches = 0;
    for (const platform::gdi::JournalEntry& pixel : run.calls_of("SetPixel")) {
        first_approaches += pixel.args[0] == -1 && pixel.args[1] == -1;
    }
    EXPECT_EQ(first_approaches, c.first_approaches);
    session().service<platform::GlobalHeap>().allocation_faults().fail_size(c.slots * 20);
    SaverRunRecord refused = fly(1);
    EXPECT_EQ(refused.calls, 0u) << "the star block is " << c.slots << " slots";
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpaceSpeedTest,
                         ::testing::Values(SpeedCase{"50", 84, 3}, SpeedCase{"15", 280, 0},
                                           SpeedCase{"125", 33, 12}),
                         [](const auto& named) {
                             return std::string("Speed") + named.param.speed;
                         });

// Each star is erased where it was and drawn farther from the centre, inside the window (its
// right and bottom edges included), white but for about one in 64 cyan or red.
TEST_F(SpaceRunTest, StarsStreamOutwardFromTheCentre) {
    SaverRunRecord run = fly(300, 4242);
    std::vector<platform::gdi::JournalEntry> pixels = run.calls_of("SetPixel");
    size_t drawn = 0;
    size_t white = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const platform::gdi::JournalEntry& pixel = pixels[i];
        COLORREF colour = pixel.pen->given;
        if (colour == RGB(0, 0, 0)) {
            continue;
        }
        ++drawn;
        white += colour == RGB(255, 255, 255);
        ASSERT_TRUE(colour == RGB(255, 255, 255) || colour == RGB(0, 255, 255) ||
                    colour == RGB(255, 0, 0))
            << std::hex << colour;
        ASSERT_GE(pixel.args[0], 0);
        ASSERT_LE(pixel.args[0], 640);
        ASSERT_GE(pixel.args[1], 0);
        ASSERT_LE(pixel.args[1], 480);
        ASSERT_GT(i, 0u);
        const platform::gdi::JournalEntry& erased = pixels[i - 1];
        ASSERT_EQ(erased.pen->given, RGB(0, 0, 0)) << "each star is erased before it moves";
        if (erased.args[0] == -1) {
            continue;  // first drawn
        }
        EXPECT_GE(std::abs(pixel.args[0] - centre_x), std::abs(erased.args[0] - centre_x));
        EXPECT_GE(std::abs(pixel.args[1] - centre_y), std::abs(erased.args[1] - centre_y));
    }
    EXPECT_GT(drawn, 10000u);
    EXPECT_GT(white, drawn * 95 / 100);
    EXPECT_LT(white, drawn);
}

struct OddSpeedCase {
    const char* name;
    const char* speed;
    bool shows_stars;  // a step beyond the start depth passes the viewer at once
};

class SpaceOddSpeedTest : public SpaceRunTest,
                          public ::testing::WithParamInterface<OddSpeedCase> {};

// Speeds the dialog never writes: none divides by zero; 0 and less fly at the lowest speed.
TEST_P(SpaceOddSpeedTest, FliesWhateverSpeedWinIniHolds) {
    set("Space Speed", GetParam().speed);
    SaverRunRecord run = fly(200);
    EXPECT_EQ(run.calls, 201u);
    size_t drawn = 0;
    for (const platform::gdi::JournalEntry& pixel : run.calls_of("SetPixel")) {
        drawn += pixel.pen->given != RGB(0, 0, 0);
    }
    EXPECT_EQ(drawn > 0, GetParam().shows_stars) << drawn;
}

INSTANTIATE_TEST_SUITE_P(Values, SpaceOddSpeedTest,
                         ::testing::Values(OddSpeedCase{"Zero", "0", true},
                                           OddSpeedCase{"Negative", "-7", true},
                                           OddSpeedCase{"Slow", "1", true},
                                           OddSpeedCase{"TooFastForOneStar", "32767", false}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(SpaceRunTest, FliesOnABlackScreen) {
    paint_screen(RGB(255, 255, 255));
    SaverRunRecord run = fly(0);
    EXPECT_EQ(run.calls, 1u);
    for (const platform::gdi::Rgb& pixel : run.frame.pixels) {
        ASSERT_EQ(pixel, (platform::gdi::Rgb{0, 0, 0}));
    }
}

}  // namespace
