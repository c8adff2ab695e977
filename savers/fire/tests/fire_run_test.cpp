#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "saver_random.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using platform::gdi::JournalEntry;
using velora_host::testing::expect_no_leaks;
using velora_host::testing::SaverRunRecord;

// Continue calls of a firework: one before it, one before its bursts are set, then one per
// ascent tick and one per burst tick.
constexpr uint32_t first_ascent_call = 3;

class FireRunTest : public velora_host::testing::SaverRunTest {
  protected:
    FireRunTest() : SaverRunTest("FIRE.SAV") {}

    // What the module drew before each continue call, by call.
    std::vector<std::vector<JournalEntry>> by_call(uint32_t calls, uint32_t seed = 1) {
        std::vector<std::vector<JournalEntry>> drawn;
        run_ = run_module({.seed = seed, .stop_at_call = calls, .at_call = [&](uint32_t) {
                               auto entries = journal().entries();
                               drawn.emplace_back(entries.begin(), entries.end());
                           }});
        return drawn;
    }

    static size_t count(const std::vector<JournalEntry>& entries, const char* call) {
        size_t n = 0;
        for (const JournalEntry& entry : entries) {
            n += entry.call == call;
        }
        return n;
    }

    static size_t lit(const SaverRunRecord& run) {
        size_t n = 0;
        for (const platform::gdi::Rgb& pixel : run.frame.pixels) {
            n += !(pixel == platform::gdi::Rgb{0, 0, 0});
        }
        return n;
    }

    SaverRunRecord run_;
};

// The window keeps its old picture until the first firework has set its bursts; then it is
// cleared once, before the rockets rise.
TEST_F(FireRunTest, TheFirstFireworkClearsTheScreenBeforeItsAscent) {
    std::vector<std::vector<JournalEntry>> drawn = by_call(first_ascent_call + 40);
    ASSERT_GT(drawn.size(), first_ascent_call);
    for (uint32_t call = 1; call < first_ascent_call; ++call) {
        EXPECT_TRUE(drawn[call - 1].empty()) << call;
    }
    const std::vector<JournalEntry>& before_ascent = drawn[first_ascent_call - 1];
    ASSERT_EQ(count(before_ascent, "FillRect"), 1u);
    EXPECT_EQ(before_ascent[0].call, "FillRect");
    EXPECT_EQ(before_ascent[0].args, (std::vector<int32_t>{0, 0, 640, 480}));
    for (size_t call = first_ascent_call; call < drawn.size(); ++call) {
        EXPECT_EQ(count(drawn[call], "FillRect"), 0u) << call;
    }
    expect_no_leaks(run_.leaks);
}

// The first ascent tick draws one red or grey head per spark from the launch point, x to the
// right and y 15 or 16 pixels up from the bottom edge.
TEST_F(FireRunTest, EverySparkRisesFromTheLaunchPoint) {
    std::vector<std::vector<JournalEntry>> drawn = by_call(first_ascent_call + 1, 21);
    SaverSeed(21);
    int launch_x = SaverRandomBelow(640 - 40) + 20;
    std::vector<JournalEntry> heads;
    for (const JournalEntry& entry : drawn[first_ascent_call]) {
        if (entry.call == "LineTo") {
            heads.push_back(entry);
        }
    }
    ASSERT_EQ(heads.size(), 100u);
    for (size_t j = 0; j < heads.size(); ++j) {
        EXPECT_EQ(heads[j].args[0], launch_x + int(j & 1)) << j;
        EXPECT_EQ(heads[j].args[1], 480 - 15 - int((j & 2) / 2)) << j;
        ASSERT_TRUE(heads[j].pen.has_value());
        COLORREF colour = heads[j].pen->given;
        EXPECT_TRUE(colour == RGB(255, 0, 0) || colour == RGB(68, 68, 68)) << j;
    }
}

struct CountCase {
    const char* profile;
    size_t sparks;
};

class FireCountTest : public FireRunTest, public ::testing::WithParamInterface<CountCase> {};

// A count from WIN.INI outside the dialog's 10 to 300 flies with the nearest of the two; a count
// whose block would not fit one segment is among them.
TEST_P(FireCountTest, FliesTheSparksOfTheCount) {
    set("Fire Missles", GetParam().profile);
    std::vector<std::vector<JournalEntry>> drawn = by_call(first_ascent_call + 1, 5);
    ASSERT_EQ(drawn.size(), first_ascent_call + 1);
    EXPECT_EQ(count(drawn[first_ascent_call], "LineTo"), GetParam().sparks);
    expect_no_leaks(run_.leaks);
}

INSTANTIATE_TEST_SUITE_P(Counts, FireCountTest,
                         ::testing::Values(CountCase{"10", 10}, CountCase{"300", 300},
                                           CountCase{"0", 10}, CountCase{"5", 10},
                                           CountCase{"4000", 300}, CountCase{"65535", 300}));

// Every line is drawn with the run's red and grey pens or a firework's head and trail colours.
TEST_F(FireRunTest, DrawsOnlyInTheColoursOfItsTables) {
    const std::set<COLORREF> colours{RGB(255, 0, 0),   RGB(68, 68, 68), RGB(255, 255, 255),
                                     RGB(255, 0, 255), RGB(0, 255, 0),  RGB(0, 255, 255),
                                     RGB(255, 255, 0), RGB(0, 0, 68),   RGB(68, 0, 68),
                                     RGB(0, 68, 68),   RGB(0, 0, 0)};
    SaverRunRecord run = run_module({.seed = 8, .stop_at_call = 400, .keep_journal = true});
    std::vector<JournalEntry> lines = run.calls_of("LineTo");
    ASSERT_GT(lines.size(), 1000u);
    for (const JournalEntry& line : lines) {
        ASSERT_TRUE(line.pen.has_value());
        EXPECT_TRUE(colours.count(line.pen->given)) << std::hex << line.pen->given;
    }
    EXPECT_GT(lit(run), 100u);
    expect_no_leaks(run.leaks);
}

// Stopped in the middle of an ascent, the firework stays on the screen and the run gives back
// its pens and its block.
TEST_F(FireRunTest, StoppingDuringTheAscentLeavesThePartlyDrawnFirework) {
    SaverRunRecord run = run_module({.seed = 3, .stop_at_call = first_ascent_call + 6});
    EXPECT_EQ(run.calls, first_ascent_call + 7) << "one more call after the firework's end";
    EXPECT_GT(lit(run), 20u);
    expect_no_leaks(run.leaks);
}

class FireTinyWindowTest : public FireRunTest,
                           public ::testing::WithParamInterface<std::pair<int, int>> {};

// Windows too low for a rocket to rise (the launch speed would be 0 and the aim divide by it)
// or too narrow for the launch range still fly, and leave nothing behind.
TEST_P(FireTinyWindowTest, FliesWithoutFailing) {
    use_screen(GetParam().first, GetParam().second);
    SaverRunRecord run = run_module({.seed = 4, .stop_at_call = 600});
    EXPECT_EQ(run.calls, 601u);
    expect_no_leaks(run.leaks);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FireTinyWindowTest,
                         ::testing::Values(std::pair{64, 10}, std::pair{20, 16}, std::pair{8, 8}));

TEST_F(FireRunTest, TheSameSeedGivesTheSamePicture) {
    SaverRunRecord first = run_module({.seed = 77, .stop_at_call = 300});
    SaverRunRecord again = run_module({.seed = 77, .stop_at_call = 300});
    SaverRunRecord other = run_module({.seed = 78, .stop_at_call = 300});
    EXPECT_TRUE(first.frame.pixels == again.frame.pixels);
    EXPECT_FALSE(first.frame.pixels == other.frame.pixels);
}

}  // namespace
