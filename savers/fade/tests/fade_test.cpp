#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gdi/core/display_config.h"
#include "gdi/journal/drawing_journal.h"
#include "kernel/core/session_clock.h"
#include "saver_exports.h"
#include "standins/velora/saver/saver_run.h"
#include "testing/session_fixture.h"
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

// Runs FADE through the host's drawing run, in the host's task, with the tick count set to the
// seed. The journal is tallied at every callback, so it stays short, and for the last time while
// FADE's window is still up: closing it repaints the desktop.
class FadeTest : public platform::testing::SessionTest {
  protected:
    void use_screen(int width, int height) {
        ASSERT_TRUE(session().service<platform::gdi::DisplaySetup>().configure(
            {.width = width, .height = height}));
    }

    Dissolve dissolve(int width, int height, uint32_t seed, uint32_t stop_at_call = 0) {
        use_screen(width, height);
        return dissolve_screen(seed, stop_at_call);
    }

    // On the screen as configured.
    Dissolve dissolve_screen(uint32_t seed, uint32_t stop_at_call = 0) {
        run_ = Dissolve();
        width_ = GetSystemMetrics(SM_CXSCREEN);
        run_.hits.assign(size_t(width_) * size_t(GetSystemMetrics(SM_CYSCREEN)), 0);
        platform::TaskId task = scheduler().start(
            {"VELORA.EXE", [this, seed, stop_at_call] { return draw(seed, stop_at_call); }});
        run_expecting(platform::RunOutcome::AllExited);
        run_.leaks = scheduler().end_of(task)->leaks;
        return std::move(run_);
    }

    void paint_screen_white() {
        HDC screen = GetDC(HWND());
        RECT all{0, 0, int16_t(GetSystemMetrics(SM_CXSCREEN)),
                 int16_t(GetSystemMetrics(SM_CYSCREEN))};
        FillRect(screen, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(HWND(), screen);
    }

    bool screen_all_black() {
        HDC screen = GetDC(HWND());
        bool black = true;
        for (int y = 0; y < GetSystemMetrics(SM_CYSCREEN) && black; ++y) {
            for (int x = 0; x < GetSystemMetrics(SM_CXSCREEN) && black; ++x) {
                black = GetPixel(screen, x, y) == RGB(0, 0, 0);
            }
        }
        ReleaseDC(HWND(), screen);
        return black;
    }

  private:
    int draw(uint32_t seed, uint32_t stop_at_call) {
        std::string error;
        std::optional<velora_host::SaverLibrary> fade =
            velora_host::SaverLibrary::load("FADE.SAV", error);
        if (!fade) {
            ADD_FAILURE() << error;
            return 1;
        }
        journal().clear();
        journal().start();
        platform::Session::current().service<platform::SessionClock>().set_ticks(seed);
        velora_host::SaverRunScript script{.keep_going =
                                               [this, stop_at_call](uint32_t call) {
                                                   tally();
                                                   return call != stop_at_call;
                                               },
                                           .before_closing =
                                               [this] {
                                                   tally();
                                                   journal().stop();
                                                   run_.ended_all_black = screen_all_black();
                                               }};
        std::optional<velora_host::SaverRunResult> ran =
            velora_host::run_saver(*fade, script, error);
        if (!ran) {
            ADD_FAILURE() << error;
            return 1;
        }
        run_.calls = ran->calls;
        return 0;
    }

    static platform::gdi::DrawingJournal& journal() {
        return platform::Session::current().service<platform::gdi::DrawingJournal>();
    }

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
        journal().clear();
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
    for (const platform::Leak& leak : run.leaks) {
        ADD_FAILURE() << leak.kind << ": " << leak.description;
    }
}

}  // namespace

namespace {

// FADE as a compact module: four exports, its initialisation unexported, yes only for "y".
class FadeModuleTest : public platform::testing::SessionTest {};

TEST_F(FadeModuleTest, ExportsTheFourEntriesByNameAndOrdinalAndNoInitialisation) {
    session();
    HINSTANCE module = LoadLibrary("FADE.SAV");
    ASSERT_GE(module.value(), 32);
    const char* names[] = {"WEP", "SAVERINIT", "SAVERDRAW", "SAVERDLGPROC"};
    for (WORD ordinal = 1; ordinal <= 4; ++ordinal) {
        FARPROC by_name = GetProcAddress(module, names[ordinal - 1]);
        EXPECT_NE(by_name, nullptr) << names[ordinal - 1];
        EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(ordinal)), by_name);
    }
    EXPECT_EQ(GetProcAddress(module, "LIBMAIN"), nullptr);
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(5)), nullptr);
    FreeLibrary(module);
}

struct StoredFlag {
    const char* value;
    int16_t enabled;
};

class FadeFlagTest : public platform::testing::SessionTest,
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
