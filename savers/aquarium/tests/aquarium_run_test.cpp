#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using platform::gdi::JournalEntry;
using velora_host::testing::expect_no_leaks;
using velora_host::testing::SaverRunRecord;

// Six full-height strips take a continue call per cell, the six halved ones one each, and one
// more call comes before the first frame.
constexpr uint32_t preparing_calls = 6 * 8 + 6;
constexpr uint32_t first_frame_call = preparing_calls + 2;

class AquariumRunTest : public velora_host::testing::SaverRunTest {
  protected:
    AquariumRunTest() : SaverRunTest("AQUARIUM.SAV") {}

    // `frames` frames with the clock moving at every read, so the 50 ms pacing ends.
    SaverRunRecord swim(uint32_t frames, uint32_t seed = 1) {
        return run_module({.seed = seed,
                           .stop_at_call = first_frame_call + frames - 1,
                           .read_quantum = 1,
                           .keep_journal = true});
    }

    static std::vector<JournalEntry> to_screen(const SaverRunRecord& run, const char* call) {
        std::vector<JournalEntry> out;
        for (const JournalEntry& entry : run.journal) {
            if (entry.call == call && entry.target == "screen") {
                out.push_back(entry);
            }
        }
        return out;
    }

    static size_t lit(const SaverRunRecord& run) {
        size_t n = 0;
        for (const platform::gdi::Rgb& pixel : run.frame.pixels) {
            n += !(pixel == platform::gdi::Rgb{0, 0, 0});
        }
        return n;
    }
};

// Each cell of a full-height strip is the picture's 64 x 64 cell stretched into w - M columns,
// behind a margin of M columns: on the left of the cells facing right (0, 1 and 4). The halved
// strips are their twins squeezed to 32 rows.
TEST_F(AquariumRunTest, ScalesThePicturesOnceIntoTwelveStrips) {
    set("Aquarium Maximum Speed", "5");
    SaverRunRecord run = swim(20);
    std::vector<JournalEntry> stretches = run.calls_of("StretchBlt");
    ASSERT_EQ(stretches.size(), preparing_calls) << "once per run, never per frame";
    std::vector<std::vector<int32_t>> first_strip;
    for (size_t q = 0; q < 8; ++q) {
        first_strip.push_back(stretches[q].args);
    }
    const int w = 64 + 5;
    for (int q = 0; q < 8; ++q) {
        bool facing_right = q == 0 || q == 1 || q == 4;
        EXPECT_EQ(first_strip[q], (std::vector<int32_t>{w * q + (facing_right ? 5 : 0), 0, w - 5,
                                                        64, 64 * q, 0, 64, 64}))
            << q;
    }
    // Variant 2 (kind 0, 64 x 32) is variant 0 halved, the 17th stretch.
    EXPECT_EQ(stretches[16].args, (std::vector<int32_t>{0, 0, 8 * w, 32, 0, 0, 8 * w, 64}));
    expect_no_leaks(run.leaks);
}

class AquariumStopTest : public AquariumRunTest, public ::testing::WithParamInterface<uint32_t> {};

// Told to stop while the strips are being prepared, the run gives back what it made so far and
// leaves the screen black.
TEST_P(AquariumStopTest, StoppingWhilePreparingReleasesWhatWasMade) {
    SaverRunRecord run = run_module({.seed = 3, .stop_at_call = GetParam()});
    EXPECT_EQ(run.calls, GetParam());
    EXPECT_EQ(lit(run), 0u);
    expect_no_leaks(run.leaks);
}

INSTANTIATE_TEST_SUITE_P(Calls, AquariumStopTest,
                         ::testing::Values(1u, 8u, 9u, 17u, 30u, preparing_calls,
                                           preparing_calls + 1));

// The first frame fills every slot with a fish just off the left or the right edge.
TEST_F(AquariumRunTest, NewFishEnterJustOffAnEdge) {
    set("Aquarium Population", "6");
    SaverRunRecord run = swim(1, 12);
    std::vector<JournalEntry> fish = to_screen(run, "BitBlt");
    ASSERT_FALSE(fish.empty());
    EXPECT_LE(fish.size(), 6u);
    for (const JournalEntry& f : fish) {
        int w = f.args[2];
        EXPECT_TRUE(w == 64 + 3 || w == 32 + 3) << w;
        EXPECT_TRUE(f.args[0] == -w || f.args[0] == 640) << f.args[0];
        EXPECT_GE(f.args[1] + f.args[3], 64);
        EXPECT_LE(f.args[1] + f.args[3], 480);
    }
}

// With both speeds 1 the cells carry a one-pixel margin and every fish moves a pixel a frame.
TEST_F(AquariumRunTest, SpeedsOfOneMoveEveryFishAPixelAFrame) {
    set("Aquarium Minimum Speed", "1");
    set("Aquarium Maximum Speed", "1");
    SaverRunRecord run = swim(120, 4);
    std::vector<JournalEntry> fish = to_screen(run, "BitBlt");
    ASSERT_GT(fish.size(), 200u);
    std::set<std::vector<int32_t>> places;
    for (const JournalEntry& f : fish) {
        EXPECT_TRUE(f.args[2] == 65 || f.args[2] == 33) << f.args[2];
        places.insert({f.args[0], f.args[1], f.args[2]});
    }
    // Each drawing lies one pixel beside one of the frame before (or hovers in place).
    size_t beside = 0;
    for (const JournalEntry& f : fish) {
        beside += places.count({f.args[0] - 1, f.args[1], f.args[2]}) +
                  places.count({f.args[0] + 1, f.args[1], f.args[2]});
    }
    EXPECT_GT(beside, fish.size() / 2);
    expect_no_leaks(run.leaks);
}

// Frames are paced by polling the tick count to at least 50 ms.
TEST_F(AquariumRunTest, FramesLastFiftyMilliseconds) {
    platform::SessionClock& clock = session().service<platform::SessionClock>();
    std::vector<uint32_t> ticks;
    run_module({.seed = 2,
                .stop_at_call = first_frame_call + 5,
                .read_quantum = 1,
                .at_call = [&](uint32_t call) {
                    if (call >= first_frame_call) {
                        ticks.push_back(clock.ticks());
                    }
                }});
    ASSERT_EQ(ticks.size(), 6u);
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i] - ticks[i - 1], 50u);
        EXPECT_LE(ticks[i] - ticks[i - 1], 53u);
    }
}

// A crowded tank on a small screen: fish meet and eat each other (the eaten one's place and the
// eater's are blacked out), and the fish show on the screen.
TEST_F(AquariumRunTest, CrowdedFishEatEachOther) {
    use_screen(320, 200);
    set("Aquarium Population", "25");
    set("Aquarium Maximum Speed", "10");
    SaverRunRecord run = swim(300, 6);
    std::vector<JournalEntry> fills = to_screen(run, "FillRect");
    EXPECT_GT(fills.size(), 2u) << "the clearing and at least one meal";
    EXPECT_GT(lit(run), 500u);
    expect_no_leaks(run.leaks);
}

struct ProfileCase {
    const char* population;
    const char* minimum;
    const char* maximum;
    int16_t width, height;
};

class AquariumProfileTest : public AquariumRunTest,
                            public ::testing::WithParamInterface<ProfileCase> {};

// Values the dialog never writes, and screens lower than a fish, still swim and leave nothing
// behind.
TEST_P(AquariumProfileTest, OutOfRangeValuesStillSwim) {
    const ProfileCase& c = GetParam();
    use_screen(c.width, c.height);
    set("Aquarium Population", c.population);
    set("Aquarium Minimum Speed", c.minimum);
    set("Aquarium Maximum Speed", c.maximum);
    SaverRunRecord run = swim(200, 8);
    EXPECT_EQ(run.calls, first_frame_call + 199);
    expect_no_leaks(run.leaks);
}

INSTANTIATE_TEST_SUITE_P(Values, AquariumProfileTest,
                         ::testing::Values(ProfileCase{"0", "1", "3", 640, 480},
                                           ProfileCase{"-4", "0", "0", 640, 480},
                                           ProfileCase{"500", "9", "2", 640, 480},
                                           ProfileCase{"3", "40000", "-1", 640, 480},
                                           ProfileCase{"5", "1", "3", 200, 40},
                                           ProfileCase{"5", "1", "3", 100, 64}));

TEST_F(AquariumRunTest, TheSameSeedGivesTheSamePicture) {
    SaverRunRecord first = swim(150, 77);
    SaverRunRecord again = swim(150, 77);
    SaverRunRecord other = swim(150, 78);
    EXPECT_TRUE(first.frame.pixels == again.frame.pixels);
    EXPECT_FALSE(first.frame.pixels == other.frame.pixels);
}

}  // namespace
