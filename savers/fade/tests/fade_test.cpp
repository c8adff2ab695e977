#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "saver_exports.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using Position = std::pair<int, int>;

// What one drawing run of FADE.SAV did: how often it called back, how often it set each pixel,
// the first positions it set, whether its last picture was all black, and what its task still
// owned at the end.
struct Dissolve {
    uint32_t calls = 0;
    bool ended_all_black = false;
    std::vector<uint32_t> hits;  // rows top first
    std::vector<Position> first_positions;
    std::vector<platform::Leak> leaks;

    uint32_t hits_at(int x, int y, int width) const { return hits[size_t(y * width + x)]; }
};

// Runs FADE through the host's drawing run with the tick count set to the seed. The journal is
// tallied at every callback, so it stays short, and for the last time while FADE's window is
// still up: closing it repaints the desktop.
class FadeTest : public velora_host::testing::SaverRunTest {
  protected:
    FadeTest() : SaverRunTest("FADE.SAV") {}

    Dissolve dissolve(int width, int height, uint32_t seed, uint32_t stop_at_call = 0) {
        use_screen(width, height);
        return dissolve_screen(seed, stop_at_call);
    }

    // On the screen as configured.
    Dissolve dissolve_screen(uint32_t seed, uint32_t stop_at_call = 0) {
        run_ = Dissolve();
        width_ = GetSystemMetrics(SM_CXSCREEN);
        run_.hits.assign(size_t(width_) * size_t(GetSystemMetrics(SM_CYSCREEN)), 0);
        velora_host::testing::SaverRunRecord ran = run_module(
            {.seed = seed,
             .stop_at_call = stop_at_call ? std::optional<uint32_t>(stop_at_call) : std::nullopt,
             .at_call = [this](uint32_t) { tally(); },
             .at_end =
                 [this] {
                     tally();
                     run_.ended_all_black = screen_all_black();
                 }});
        run_.calls = ran.calls;
        run_.leaks = ran.leaks;
        return std::move(run_);
    }

    void paint_screen_white() { paint_screen(RGB(255, 255, 255)); }

    bool screen_all_black() { return pixels_other_than(RGB(0, 0, 0)) == 0; }

  private:
    void tally() {
        for (const platform::gdi::JournalEntry& entry : journal().entries()) {
            if (entry.call != "SetPixel" || entry.pen->given != RGB(0, 0, 0)) {
                ADD_FAILURE() << "FADE drew " << entry.call << " other than a black pixel";
                continue;
            }
            ++run_.hits[size_t(entry.args[1] * width_ + entry.args[0])];
            if (run_.first_positions.size() < 12) {
                run_.first_positions.emplace_back(entry.args[0], entry.args[1]);
            }
        }
    }

    Dissolve run_;
    int width_ = 0;
};

struct ScreenCase {
    int width;
    int height;
    uint32_t steps;  // of the register's cycle: 2^n - 1
    uint32_t hits_per_pixel;
    std::vector<Position> first_positions;  // from seed 1, after (0, 0)
};

class FadeScreenTest : public FadeTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(FadeScreenTest, BlackensEveryPixelEquallyOftenInOneCycle) {
    const ScreenCase& c = GetParam();
    Dissolve run = dissolve(c.width, c.height, 1);
    EXPECT_EQ(run.calls, (c.steps + 255) / 256);
    uint32_t other_counts = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            other_counts += (x || y) && run.hits_at(x, y, c.width) != c.hits_per_pixel;
        }
    }
    EXPECT_EQ(other_counts, 0u);
    EXPECT_EQ(run.hits_at(0, 0, c.width), c.hits_per_pixel);
    std::vector<Position> expected{{0, 0}};
    expected.insert(expected.end(), c.first_positions.begin(), c.first_positions.end());
    run.first_positions.resize(std::min(run.first_positions.size(), expected.size()));
    EXPECT_EQ(run.first_positions, expected);
}

// 640 x 480: a 20-bit register with an 11-bit x field; 1024 x 768: 20 bits, no spare ones;
// 200 x 100: the 17-bit register, whose two top bits make every position come round four
// times ((0, 0) three times besides the start).
INSTANTIATE_TEST_SUITE_P(
    Screens, FadeScreenTest,
    ::testing::Values(
        ScreenCase{640,
                   480,
                   1048575,
                   1,
                   {{2, 0},
                    {4, 0},
                    {9, 0},
                    {18, 0},
                    {36, 0},
                    {73, 0},
                    {146, 0},
                    {292, 0},
                    {585, 0},
                    {292, 1},
                    {585, 2}}},
        ScreenCase{1024,
                   768,
                   1048575,
                   1,
                   {{2, 0}, {4, 0}, {9, 0}, {18, 0}, {36, 0}, {73, 0}, {146, 0}, {292, 0}}},
        ScreenCase{200,
                   100,
                   131071,
                   4,
                   {{2, 0}, {4, 0}, {9, 0}, {18, 0}, {36, 0}, {73, 0}, {146, 0}, {36, 1}}}),
    [](const auto& screen) {
        return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
    });

TEST_F(FadeTest, TakesTheSeedFromTheLowBitsOfTheTickCount) {
    Dissolve run = dissolve(640, 480, 0xABC12345u, 2);
    run.first_positions.resize(4);
    EXPECT_EQ(run.first_positions,
              (std::vector<Position>{{0, 0}, {557, 291}, {180, 141}, {361, 282}}));
}

TEST_F(FadeTest, LeavesTheScreenBlackAfterACompleteCycle) {
    use_screen(320, 200);
    paint_screen_white();
    ASSERT_FALSE(screen_all_black());
    EXPECT_TRUE(dissolve_screen(77).ended_all_black);
}

TEST_F(FadeTest, ZeroSeedBlackensOnlyTheOriginAndEndsAfterItsFirstStep) {
    Dissolve run = dissolve(640, 480, 0x00100000u);
    EXPECT_EQ(run.calls, 1u);
    EXPECT_EQ(run.first_positions, (std::vector<Position>{{0, 0}, {0, 0}}));
}

TEST_F(FadeTest, StopsAfterOneStepWhenTheFirstCallbackSaysSo) {
    Dissolve run = dissolve(640, 480, 1, 1);
    EXPECT_EQ(run.calls, 1u);
    EXPECT_EQ(run.first_positions, (std::vector<Position>{{0, 0}, {2, 0}}));
}

TEST_F(FadeTest, CallsBackEveryTwoHundredFiftySixSteps) {
    // Seed 11 on 640 x 480: of steps 1 to 256, 70 land on the screen, step 257 does and step
    // 258 would; stopping at the second call (step 257) leaves the origin and 71 pixels.
    Dissolve run = dissolve(640, 480, 11, 2);
    EXPECT_EQ(run.calls, 2u);
    uint32_t pixels = 0;
    for (uint32_t hits : run.hits) {
        pixels += hits;
    }
    EXPECT_EQ(pixels, 72u);
}

TEST_F(FadeTest, ReleasesEverythingItsRunUsed) {
    Dissolve run = dissolve(200, 100, 5);
    velora_host::testing::expect_no_leaks(run.leaks);
}

}  // namespace

namespace {

// FADE's flag is yes only for "y" (its exports are in the table test over every module).
struct StoredFlag {
    const char* value;
    int16_t enabled;
};

class FadeFlagTest : public velora_host::testing::SaverHostTest,
                     public ::testing::WithParamInterface<StoredFlag> {};

TEST_P(FadeFlagTest, ReportsTheTitleAndTheFlagReadAtLoad) {
    session();
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Fade On", GetParam().value));
    HINSTANCE module = LoadLibrary("FADE.SAV");
    auto init = reinterpret_cast<SAVERINITPROC>(GetProcAddress(module, "SAVERINIT"));
    int16_t enabled = -1;
    EXPECT_STREQ(init(&enabled), "Fade to black");
    EXPECT_EQ(enabled, GetParam().enabled);
    FreeLibrary(module);
}

INSTANTIATE_TEST_SUITE_P(Values, FadeFlagTest,
                         ::testing::Values(StoredFlag{"y", 1}, StoredFlag{"Y", 1},
                                           StoredFlag{"yes", 1}, StoredFlag{"", 0},
                                           StoredFlag{"n", 0}, StoredFlag{"true", 0}));

}  // namespace
