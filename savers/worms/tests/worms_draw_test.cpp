#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "display/png_file.h"
#include "kernel/memory/global_heap.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

constexpr int screen_width = 320;
constexpr int screen_height = 200;

struct Line {
    int x0, y0, x1, y1;
    COLORREF colour;
    int width;
};

// What one drawing run of WORMS.SAV did.
struct Crawl {
    uint32_t calls = 0;
    std::vector<Line> lines;
    std::vector<platform::Leak> leaks;
    platform::display::Frame frame;
};

// Runs WORMS.SAV through the host's drawing run on a 320 x 200 screen, from the tick count
// `seed`, until the callback's `stop_at`-th call says stop. The lines and the frame are taken
// while the module's window is still up: closing it repaints the desktop.
class WormsRunTest : public velora_host::testing::SaverRunTest {
  protected:
    WormsRunTest() : SaverRunTest("WORMS.SAV") {}

    void SetUp() override { use_screen(screen_width, screen_height); }

    Crawl crawl(uint32_t seed, uint32_t stop_at) {
        velora_host::testing::SaverRunRecord ran =
            run_module({.seed = seed, .stop_at_call = stop_at, .keep_journal = true});
        Crawl run{.calls = ran.calls, .lines = {}, .leaks = ran.leaks, .frame = ran.frame};
        for (const platform::gdi::JournalEntry& entry : ran.calls_of("LineTo")) {
            run.lines.push_back({entry.args[0], entry.args[1], entry.args[2], entry.args[3],
                                 entry.pen->given, entry.pen_width});
        }
        return run;
    }

    // The call that ends a run of `frames` whole frames of `worms` worms.
    static uint32_t after_frames(uint32_t frames, uint32_t worms) {
        return 1 + frames * (worms + 1);
    }
};

// Lines come per worm and frame: the new head segment, then the erased tail segment.
const Line& head(const Crawl& run, uint32_t worms, uint32_t frame, uint32_t worm) {
    return run.lines.at(2 * (frame * worms + worm));
}
const Line& erased(const Crawl& run, uint32_t worms, uint32_t frame, uint32_t worm) {
    return run.lines.at(2 * (frame * worms + worm) + 1);
}

bool on_edge(int x, int y) {
    return x == 0 || x == screen_width || y == 0 || y == screen_height;
}

TEST_F(WormsRunTest, CallsBackBeforeEachFrameAndOnceMoreForEachWorm) {
    Crawl run = crawl(1234, after_frames(2, 3));
    EXPECT_EQ(run.calls, after_frames(2, 3));
    ASSERT_EQ(run.lines.size(), 2u * 2u * 3u);
    for (uint32_t frame = 0; frame < 2; ++frame) {
        for (uint32_t worm = 0; worm < 3; ++worm) {
            const Line& drawn = head(run, 3, frame, worm);
            EXPECT_EQ(drawn.colour >> 24, 1u) << "a palette-index colour";
            EXPECT_GE(drawn.colour & 0xFF, 8u);
            EXPECT_LE(drawn.colour & 0xFF, 15u);
            EXPECT_EQ(drawn.width, 5);
            EXPECT_EQ(erased(run, 3, frame, worm).colour, RGB(0, 0, 0));
            EXPECT_EQ(erased(run, 3, frame, worm).width, 5);
        }
    }
}

TEST_F(WormsRunTest, DrawsNothingWhenTheFirstCallSaysStop) {
    Crawl run = crawl(1234, 1);
    EXPECT_EQ(run.calls, 1u);
    EXPECT_TRUE(run.lines.empty());
}

TEST_F(WormsRunTest, AStopHeardAtAWormsExtraCallWaitsForTheNextFrame) {
    Crawl run = crawl(1234, 2);
    EXPECT_EQ(run.calls, after_frames(1, 3));
    EXPECT_EQ(run.lines.size(), 2u * 3u);
}

TEST_F(WormsRunTest, TogetherAllWormsEmergeFromOnePointOnTheEdge) {
    Crawl run = crawl(99, after_frames(1, 3));
    const Line& first = head(run, 3, 0, 0);
    EXPECT_TRUE(on_edge(first.x0, first.y0)) << first.x0 << "," << first.y0;
    for (uint32_t worm = 1; worm < 3; ++worm) {
        EXPECT_EQ(head(run, 3, 0, worm).x0, first.x0);
        EXPECT_EQ(head(run, 3, 0, worm).y0, first.y0);
    }
}

TEST_F(WormsRunTest, ApartEachWormStartsAtItsOwnPointOnTheEdge) {
    set("Worms Together", "n");
    set("Num Worms", "6");
    Crawl run = crawl(99, after_frames(1, 6));
    std::vector<std::pair<int, int>> starts;
    for (uint32_t worm = 0; worm < 6; ++worm) {
        const Line& drawn = head(run, 6, 0, worm);
        EXPECT_TRUE(on_edge(drawn.x0, drawn.y0)) << drawn.x0 << "," << drawn.y0;
        starts.emplace_back(drawn.x0, drawn.y0);
    }
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(std::unique(starts.begin(), starts.end()), starts.end());
}

// Each head segment starts where the last one ended; the tail erased in a frame is the segment
// drawn three frames earlier, and in the first three frames the erasures are single points at
// the start.
TEST_F(WormsRunTest, AWormIsItsLastThreeSegments) {
    Crawl run = crawl(4321, after_frames(8, 3));
    for (uint32_t worm = 0; worm < 3; ++worm) {
        const Line& start = head(run, 3, 0, worm);
        for (uint32_t frame = 0; frame < 8; ++frame) {
            const Line& drawn = head(run, 3, frame, worm);
            const Line& gone = erased(run, 3, frame, worm);
            if (frame > 0) {
                EXPECT_EQ(drawn.x0, head(run, 3, frame - 1, worm).x1);
                EXPECT_EQ(drawn.y0, head(run, 3, frame - 1, worm).y1);
            }
            if (frame < 3) {
                EXPECT_EQ((std::vector<int>{gone.x0, gone.y0, gone.x1, gone.y1}),
                          (std::vector<int>{start.x0, start.y0, start.x0, start.y0}));
            } else {
                const Line& old = head(run, 3, frame - 3, worm);
                EXPECT_EQ((std::vector<int>{gone.x0, gone.y0, gone.x1, gone.y1}),
                          (std::vector<int>{old.x0, old.y0, old.x1, old.y1}));
            }
        }
    }
}

struct LengthCase {
    const char* length;
    double step;
};

class WormsStepTest : public WormsRunTest, public ::testing::WithParamInterface<LengthCase> {};

// The step is a third of the length, rounded down; the head's coordinates are truncated toward
// zero, so along each axis a segment is less than a pixel off the step's share.
TEST_P(WormsStepTest, SegmentsAreAThirdOfTheWormLength) {
    set("Worm Length", GetParam().length);
    Crawl run = crawl(777, after_frames(20, 3));
    for (size_t i = 0; i < run.lines.size(); i += 2) {
        const Line& drawn = run.lines[i];
        double length = std::hypot(drawn.x1 - drawn.x0, drawn.y1 - drawn.y0);
        EXPECT_LT(std::abs(length - GetParam().step), std::sqrt(2.0)) << length;
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, WormsStepTest,
                         ::testing::Values(LengthCase{"6", 2}, LengthCase{"25", 8},
                                           LengthCase{"60", 20},
                                           LengthCase{"2", 2},      // under the range: as 6
                                           LengthCase{"900", 20}),  // over it: as 60
                         [](const auto& named) {
                             return std::string("Length") + named.param.length;
                         });

struct OutOfRangeCase {
    const char* name;
    const char* key;
    const char* value;
    uint32_t worms;
    int pen_width;
};

class WormsOutOfRangeTest : public WormsRunTest,
                            public ::testing::WithParamInterface<OutOfRangeCase> {};

// WIN.INI may hold values the dialog refuses; a run brings them into the dialog's ranges.
TEST_P(WormsOutOfRangeTest, RunsWithTheNearestValueTheDialogAccepts) {
    const OutOfRangeCase& c = GetParam();
    set(c.key, c.value);
    Crawl run = crawl(55, after_frames(1, c.worms));
    EXPECT_EQ(run.calls, after_frames(1, c.worms));
    ASSERT_EQ(run.lines.size(), 2u * c.worms);
    EXPECT_EQ(run.lines[0].width, c.pen_width);
}

INSTANTIATE_TEST_SUITE_P(
    Values, WormsOutOfRangeTest,
    ::testing::Values(OutOfRangeCase{"NoWorms", "Num Worms", "0", 1, 5},
                      OutOfRangeCase{"ThousandsOfWorms", "Num Worms", "5000", 20, 5},
                      OutOfRangeCase{"NegativeCount", "Num Worms", "-3", 20, 5},
                      OutOfRangeCase{"NoWidth", "Worm Width", "0", 3, 1},
                      OutOfRangeCase{"HugeWidth", "Worm Width", "300", 3, 20}),
    [](const auto& named) { return std::string(named.param.name); });

// A worm that reaches the edge turns a quarter turn each step until it heads back in, so
// however long the worms crawl no head gets more than a few steps (of 8 pixels) off the screen.
TEST_F(WormsRunTest, WormsTurnBackAtTheEdges) {
    Crawl run = crawl(2024, after_frames(3000, 3));
    for (size_t i = 0; i < run.lines.size(); i += 2) {
        ASSERT_GE(run.lines[i].x1, -32);
        ASSERT_LE(run.lines[i].x1, screen_width + 32);
        ASSERT_GE(run.lines[i].y1, -32);
        ASSERT_LE(run.lines[i].y1, screen_height + 32);
    }
}

TEST_F(WormsRunTest, CrawlsOnABlackScreen) {
    paint_screen(RGB(255, 255, 255));
    Crawl run = crawl(8, 1);
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            ASSERT_EQ(run.frame.at(x, y), (platform::gdi::Rgb{0, 0, 0})) << x << "," << y;
        }
    }
}

TEST_F(WormsRunTest, TheSameSeedGivesTheSamePixels) {
    Crawl first = crawl(31337, after_frames(300, 3));
    paint_screen(RGB(255, 255, 255));
    Crawl again = crawl(31337, after_frames(300, 3));
    Crawl other = crawl(31338, after_frames(300, 3));
    EXPECT_TRUE(first.frame.pixels == again.frame.pixels);
    EXPECT_FALSE(first.frame.pixels == other.frame.pixels);
    size_t coloured = std::count_if(first.frame.pixels.begin(), first.frame.pixels.end(),
                                    [](platform::gdi::Rgb p) {
                                        return !(p == platform::gdi::Rgb{0, 0, 0});
                                    });
    EXPECT_GT(coloured, 0u);
}

TEST_F(WormsRunTest, WritesAFrameAsPng) {
    Crawl run = crawl(42, after_frames(200, 3));
    const std::filesystem::path png = WORMS_FRAME_PNG;
    ASSERT_EQ(platform::display::write_png(run.frame, png), std::nullopt);
    std::optional<platform::display::Frame> read = platform::display::read_png(png);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, screen_width);
    EXPECT_TRUE(read->pixels == run.frame.pixels);
}

TEST_F(WormsRunTest, ReleasesEverythingItsRunMade) {
    set("Num Worms", "20");
    Crawl run = crawl(5, after_frames(10, 20));
    velora_host::testing::expect_no_leaks(run.leaks);
}

TEST_F(WormsRunTest, WithoutMemoryForTheWormsItReturnsAtOnce) {
    // Three worms: 26 bytes each.
    session().service<platform::GlobalHeap>().allocation_faults().fail_size(3 * 26);
    Crawl run = crawl(5, after_frames(10, 3));
    EXPECT_EQ(run.calls, 0u);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_TRUE(run.leaks.empty());
}

}  // namespace
