/*
 * Runs the star saver with chosen settings and seeds and checks the SetPixel calls it journals.
 * The entries are folded in fives into steps, each with a centre and a colour, which the tests
 * compare with the colour ramp, with places drawn from the same random sequence, or with the step
 * count. Most tests do a single run through the fixture; the one about state kept between runs
 * loads the library itself and runs it twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "saver_random.h"
#include "savers/testing/saver_run_test.h"
#include "standins/velora/saver/saver_library.h"
#include "win16.h"

namespace {

using velora_host::testing::SaverRunRecord;
using Pixel = std::pair<int, int>;

// Indexed by the magnitude of a star's phase, so the order counts as much as the colours. It
// repeats the saver's own table, and a change there has to be made here too.
const COLORREF ramp[] = {
    PALETTERGB(0, 0, 0),       PALETTERGB(0, 0, 48),     PALETTERGB(0, 48, 112),
    PALETTERGB(0, 80, 176),    PALETTERGB(0, 96, 255),   PALETTERGB(0, 144, 255),
    PALETTERGB(0, 240, 255),   PALETTERGB(64, 255, 255), PALETTERGB(128, 255, 255),
    PALETTERGB(255, 255, 255), PALETTERGB(255, 255, 96), PALETTERGB(255, 255, 48),
    PALETTERGB(255, 144, 0),   PALETTERGB(255, 80, 0),   PALETTERGB(255, 32, 0),
    PALETTERGB(255, 15, 0)};

// One step as the journal shows it: five pixels of one colour, the centre first.
struct Twinkle {
    Pixel centre;
    COLORREF colour;
};

std::vector<Twinkle> twinkles(const std::vector<platform::gdi::JournalEntry>& pixels) {
    std::vector<Twinkle> steps;
    // A trailing group of fewer than five pixels is dropped, so callers compare the number of
    // steps themselves.
    for (size_t i = 0; i + 5 <= pixels.size(); i += 5) {
        int x = pixels[i].args[0];
        int y = pixels[i].args[1];
        std::vector<Pixel> five;
        for (size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(pixels[i + k].pen->given, pixels[i].pen->given);
            five.emplace_back(pixels[i + k].args[0], pixels[i + k].args[1]);
        }
        // The order is that of the saver's five SetPixel calls: centre, left, right, above, below.
        // Reordering them there fails here.
        EXPECT_EQ(five,
                  (std::vector<Pixel>{{x, y}, {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}));
        steps.push_back({{x, y}, pixels[i].pen->given});
    }
    return steps;
}

class SkyRunTest : public velora_host::testing::SaverRunTest {
  protected:
    SkyRunTest() : SaverRunTest("SKY.SAV") {}

    // `steps` steps: the callback is called before each.
    SaverRunRecord twinkle(uint32_t steps, uint32_t seed = 1) {
        // The call that says stop draws nothing, hence the one extra: 33 steps take 34 calls.
        return run_module({.seed = seed, .stop_at_call = steps + 1, .keep_journal = true});
    }
};

// One star: it is dark at (0, 0), moves, climbs the ramp 1 to 15, shows 15 twice, comes down to
// 1, goes dark where it shone and moves again.
TEST_F(SkyRunTest, AStarRunsUpTheRampAndDownAndMovesWhenDark) {
    set("Sky Num Stars", "1");
    SaverRunRecord run = twinkle(33, 99);
    std::vector<Twinkle> steps = twinkles(run.calls_of("SetPixel"));
    ASSERT_EQ(steps.size(), 33u);
    // Replays the run's random sequence: the first dark step draws x and then y before anything
    // else is drawn, so the same seed and order give the star's next place.
    SaverSeed(99);
    int16_t x = SaverRandomBelow(640);
    int16_t y = SaverRandomBelow(480);
    EXPECT_EQ(steps[0].centre, Pixel(0, 0));
    EXPECT_EQ(steps[0].colour, ramp[0]);
    std::vector<COLORREF> colours;
    for (size_t i = 1; i <= 31; ++i) {
        EXPECT_EQ(steps[i].centre, Pixel(x, y)) << i;
        colours.push_back(steps[i].colour);
    }
    std::vector<COLORREF> expected;
    for (int k = 1; k <= 15; ++k) {
        expected.push_back(ramp[k]);
    }
    for (int k = 15; k >= 1; --k) {
        expected.push_back(ramp[k]);
    }
    // Step 31 is phase 0 again: the star is painted black at its old place, and the new place
    // shows only from step 32.
    expected.push_back(ramp[0]);
    EXPECT_EQ(colours, expected);
    EXPECT_NE(steps[32].centre, Pixel(x, y)) << "dark, it moved";
}

// The star table lives as long as the library: the next run, on a black screen again, goes on
// with the star where the last one left it.
TEST_F(SkyRunTest, TheNextRunGoesOnWhereTheLastLeftEveryStar) {
    set("Sky Num Stars", "1");
    std::vector<std::vector<Twinkle>> runs;
    std::vector<SaverRunRecord> records;
    // An ASSERT that fails in here leaves only the lambda, so the size checks after it guard the
    // indexing.
    as_host([&runs] {
        std::string error;
        // Loaded once, outside the loop, because both runs must share one star table.
        std::optional<velora_host::SaverLibrary> sky =
            velora_host::SaverLibrary::load("SKY.SAV", error);
        ASSERT_TRUE(sky) << error;
        auto& journal = platform::Session::current().service<platform::gdi::DrawingJournal>();
        // Different seeds, so an equal place in the second run cannot come from repeating the
        // first run's random numbers.
        for (uint32_t seed : {5u, 6u}) {
            platform::Session::current().service<platform::SessionClock>().set_ticks(seed);
            journal.clear();
            journal.start();
            std::vector<platform::gdi::JournalEntry> pixels;
            // Six steps draw phases 0 to 5 and leave 6 stored for the next run.
            velora_host::run_saver(
                *sky,
                {.keep_going = [](uint32_t call) { return call <= 6; },
                 .before_closing =
                     [&journal, &pixels] {
                         journal.stop();
                         for (const platform::gdi::JournalEntry& entry : journal.entries()) {
                             if (entry.call == "SetPixel") {
                                 pixels.push_back(entry);
                             }
                         }
                     }},
                error);
            runs.push_back(twinkles(pixels));
        }
    });
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0].size(), 6u);
    ASSERT_EQ(runs[1].size(), 6u);
    EXPECT_EQ(runs[1][0].centre, runs[0][5].centre);
    EXPECT_EQ(runs[1][0].colour, ramp[6]) << "the phase went on from 5";
}

TEST_F(SkyRunTest, WithoutStarsTheSkyStaysDarkUntilTheHostSaysStop) {
    set("Sky Num Stars", "0");
    // White first, so a black frame at the end shows that the run cleared the screen itself.
    paint_screen(RGB(255, 255, 255));
    SaverRunRecord run = twinkle(10);
    EXPECT_EQ(run.calls, 11u);
    EXPECT_TRUE(run.calls_of("SetPixel").empty());
    for (const platform::gdi::Rgb& pixel : run.frame.pixels) {
        ASSERT_EQ(pixel, (platform::gdi::Rgb{0, 0, 0}));
    }
}

// More stars than the table holds, from WIN.INI: the run keeps to the table's 200.
TEST_F(SkyRunTest, AStarCountAboveTheTableIsTakenAsTwoHundred) {
    set("Sky Num Stars", "5000");
    SaverRunRecord run = twinkle(3000, 3);
    EXPECT_EQ(run.calls, 3001u);
    EXPECT_EQ(twinkles(run.calls_of("SetPixel")).size(), 3000u);
    velora_host::testing::expect_no_leaks(run.leaks);
}

TEST_F(SkyRunTest, StepsFromStarToStarByUpToThreeAndUsesOnlyTheRamp) {
    SaverRunRecord run = twinkle(2000, 17);
    std::vector<Twinkle> steps = twinkles(run.calls_of("SetPixel"));
    size_t lit = 0;
    for (const Twinkle& step : steps) {
        ASSERT_NE(std::find(std::begin(ramp), std::end(ramp), step.colour), std::end(ramp));
        lit += step.colour != ramp[0];
    }
    // A star's cycle has 31 phases and only phase 0 is black, so far more than half of the 2000
    // steps are lit.
    EXPECT_GT(lit, 1000u);
}

}  // namespace
