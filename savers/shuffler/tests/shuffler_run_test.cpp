#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using platform::gdi::JournalEntry;
using velora_host::testing::expect_no_leaks;
using velora_host::testing::SaverRunRecord;

// One tile's slide as the journal shows it: where its first one-pixel copy went.
struct Move {
    int left, top;  // the tile's place before it moved
    int dx, dy;     // its direction
};

// The moves of a run: every slide starts with a copy from a square of the grid.
std::vector<Move> moves_of(const SaverRunRecord& run, int side) {
    std::vector<Move> moves;
    for (const JournalEntry& blit : run.calls_of("BitBlt")) {
        int source_x = blit.args[4], source_y = blit.args[5];
        if (source_x % side == 0 && source_y % side == 0) {
            moves.push_back({source_x, source_y, blit.args[0] - source_x, blit.args[1] - source_y});
        }
    }
    return moves;
}

class ShufflerRunTest : public velora_host::testing::SaverRunTest {
  protected:
    ShufflerRunTest() : SaverRunTest("SHUFFLER.SAV") {}

    // Tiles of exactly `side` pixels.
    void use_side(const char* side) {
        set("Min Square Width", side);
        set("Max Square Width", side);
    }
};

// 640 x 480 with tiles of 20: 33 vertical lines down the whole window and 25 across it, black,
// on the picture the window had; the hole keeps its picture.
TEST_F(ShufflerRunTest, RulesTheGridOverThePictureItFinds) {
    use_side("20");
    paint_screen(RGB(255, 255, 255));
    SaverRunRecord run = run_module({.seed = 3, .stop_at_call = 1, .keep_journal = true});
    std::vector<JournalEntry> lines = run.calls_of("LineTo");
    ASSERT_EQ(lines.size(), 33u + 25u);
    for (int k = 0; k <= 32; ++k) {
        EXPECT_EQ(lines[size_t(k)].args, (std::vector<int32_t>{20 * k, 0, 20 * k, 480}));
    }
    for (int k = 0; k <= 24; ++k) {
        EXPECT_EQ(lines[size_t(33 + k)].args, (std::vector<int32_t>{0, 20 * k, 640, 20 * k}));
    }
    EXPECT_EQ(lines[0].pen->given, RGB(0, 0, 0));
    EXPECT_EQ(run.frame.pixels.size(), size_t(640 * 480));
    expect_no_leaks(run.leaks);
}

// One copy a pixel and a continue call: the tile moves one pixel each, and behind it the line
// it uncovered is drawn across its width.
TEST_F(ShufflerRunTest, SlidesATileOnePixelAContinueCall) {
    use_side("10");
    SaverRunRecord run = run_module({.seed = 11, .stop_at_call = 12, .keep_journal = true});
    std::vector<JournalEntry> blits = run.calls_of("BitBlt");
    ASSERT_EQ(blits.size(), 10u) << "one move: a call to choose it, ten to slide";
    std::vector<JournalEntry> lines = run.calls_of("LineTo");
    int dx = blits[0].args[0] - blits[0].args[4], dy = blits[0].args[1] - blits[0].args[5];
    ASSERT_EQ(std::abs(dx) + std::abs(dy), 1);
    int left = blits[0].args[4], top = blits[0].args[5];
    for (int k = 1; k <= 10; ++k) {
        const JournalEntry& blit = blits[size_t(k - 1)];
        EXPECT_EQ(blit.args,
                  (std::vector<int32_t>{left + dx * k, top + dy * k, 10, 10, left + dx * (k - 1),
                                        top + dy * (k - 1), 10, 10}));
        const JournalEntry& line = lines[lines.size() - 10 + size_t(k - 1)];
        std::vector<int32_t> expected;
        if (dy > 0) {
            expected = {left, top + k - 1, left + 10, top + k - 1};
        } else if (dy < 0) {
            expected = {left, top + 10 - k, left + 10, top + 10 - k};
        } else if (dx > 0) {
            expected = {left + k - 1, top, left + k - 1, top + 10};
        } else {
            expected = {left + 10 - k, top, left + 10 - k, top + 10};
        }
        EXPECT_EQ(line.args, expected) << k;
    }
    expect_no_leaks(run.leaks);
}

struct HoleCase {
    int width, height;
    const char* side;
    const char* dumb;
    bool may_reverse;
    bool every_square;  // the run is long enough for the hole to visit every square
};

class ShufflerHoleTest : public ShufflerRunTest, public ::testing::WithParamInterface<HoleCase> {};

// Over many moves the tiles stay on the grid of whole squares (a strip narrower than a tile is
// never moved), every move is to the hole next to the tile, and the hole goes straight back only
// in dumb mode. On 16 x 16 (the limit is 2) the hole visits all 64 squares, corners and edges.
TEST_P(ShufflerHoleTest, TheHoleStaysOnTheGridAndGoesBackOnlyInDumbMode) {
    const HoleCase& c = GetParam();
    int side = std::atoi(c.side);
    use_screen(c.width, c.height);
    use_side(c.side);
    set("Dumb Mode On", c.dumb);
    SaverRunRecord run = run_module({.seed = 21, .stop_at_call = 3000, .keep_journal = true});
    std::vector<Move> moves = moves_of(run, side);
    ASSERT_GT(moves.size(), 3000u / unsigned(side + 2));
    int columns = c.width / side, rows = c.height / side;
    std::set<std::pair<int, int>> tiles_moved;
    bool reversed = false;
    for (size_t i = 0; i < moves.size(); ++i) {
        const Move& m = moves[i];
        int to_left = m.left + side * m.dx, to_top = m.top + side * m.dy;
        ASSERT_TRUE(m.left >= 0 && m.top >= 0 && m.left < columns * side && m.top < rows * side)
            << i;
        ASSERT_TRUE(to_left >= 0 && to_top >= 0 && to_left < columns * side && to_top < rows * side)
            << i;
        tiles_moved.insert({m.left, m.top});
        if (i > 0) {
            const Move& before = moves[i - 1];
            // The tile moves into the square the previous tile left.
            EXPECT_EQ(to_left, before.left) << i;
            EXPECT_EQ(to_top, before.top) << i;
            reversed |= m.dx == -before.dx && m.dy == -before.dy;
        }
    }
    EXPECT_EQ(reversed, c.may_reverse);
    if (c.every_square) {
        EXPECT_EQ(tiles_moved.size(), size_t(columns * rows)) << "every square was the hole";
    }
    expect_no_leaks(run.leaks);
}

INSTANTIATE_TEST_SUITE_P(Grids, ShufflerHoleTest,
                         ::testing::Values(HoleCase{16, 16, "2", "n", false, true},
                                           HoleCase{16, 16, "2", "y", true, true},
                                           HoleCase{100, 100, "12", "n", false, false},
                                           HoleCase{100, 100, "12", "y", true, false}));

// 100 x 100 with tiles of 12: eight columns and rows, the strip from 96 on ruled at its inner
// edge only and never moved, so it keeps the picture.
TEST_F(ShufflerRunTest, AStripNarrowerThanATileIsRuledAtItsInnerEdgeOnly) {
    use_screen(100, 100);
    use_side("12");
    paint_screen(RGB(255, 255, 255));
    SaverRunRecord run = run_module({.seed = 4, .stop_at_call = 2000, .keep_journal = true});
    std::vector<JournalEntry> lines = run.calls_of("LineTo");
    EXPECT_EQ(lines[8].args, (std::vector<int32_t>{96, 0, 96, 100}));
    EXPECT_EQ(lines[9].args, (std::vector<int32_t>{0, 0, 100, 0}));
    for (int y = 0; y < 100; ++y) {
        for (int x = 97; x < 100; ++x) {
            if (y % 12 != 0 || y > 96) {
                ASSERT_EQ(run.frame.at(x, y), run.frame.at(99, 99)) << x << "," << y;
            }
        }
    }
}

struct SizeCase {
    const char* min;
    const char* max;
    std::set<int> sides;  // the tile sides runs may use
};

class ShufflerSizeTest : public ShufflerRunTest, public ::testing::WithParamInterface<SizeCase> {};

// The side is drawn from the minimum up to one below the maximum, exactly the minimum when both
// are equal; sizes WIN.INI holds that the dialog would correct are corrected at load (a missing
// maximum is the screen limit, 60 at 640 x 480; a maximum of 0 below the minimum 6 is swapped
// with it, and the minimum 0 becomes 2).
TEST_P(ShufflerSizeTest, EachRunDrawsItsTileSideBetweenTheSizes) {
    const SizeCase& c = GetParam();
    if (c.min) {
        set("Min Square Width", c.min);
    }
    if (c.max) {
        set("Max Square Width", c.max);
    }
    std::set<int> sides;
    for (uint32_t k = 1; k <= 24; ++k) {
        SaverRunRecord run =
            run_module({.seed = k * 104729u, .stop_at_call = 1, .keep_journal = true});
        std::vector<JournalEntry> lines = run.calls_of("LineTo");
        ASSERT_GT(lines.size(), 2u);
        sides.insert(lines[1].args[0]);
    }
    EXPECT_EQ(sides, c.sides);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShufflerSizeTest,
                         ::testing::Values(SizeCase{"6", "6", {6}}, SizeCase{"6", "9", {6, 7, 8}},
                                           SizeCase{"9", "6", {6, 7, 8}},
                                           SizeCase{"0", "4", {2, 3}},
                                           SizeCase{"58", nullptr, {58, 59}},
                                           SizeCase{"58", "500", {58, 59}},
                                           SizeCase{nullptr, "0", {2, 3, 4, 5}}));

// Without a black background the grid and the hole take one random colour per run.
TEST_F(ShufflerRunTest, WithoutABlackBackgroundEachRunHasAColourOfItsOwn) {
    set("Black Background", "n");
    std::set<COLORREF> colours;
    for (uint32_t seed : {1u, 2u, 3u}) {
        SaverRunRecord run = run_module({.seed = seed, .stop_at_call = 40, .keep_journal = true});
        std::set<COLORREF> pens;
        for (const JournalEntry& line : run.calls_of("LineTo")) {
            pens.insert(line.pen->given);
        }
        ASSERT_EQ(pens.size(), 1u);
        colours.insert(*pens.begin());
        expect_no_leaks(run.leaks);
    }
    EXPECT_EQ(colours.size(), 3u);
}

}  // namespace
