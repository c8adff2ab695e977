#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kernel/memory/global_heap.h"
#include "kernel/memory/local_heap.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using platform::gdi::JournalEntry;
using velora_host::testing::expect_no_leaks;
using velora_host::testing::SaverRunRecord;

// A maze as a test reads it from the journal of one cycle: cells of 10 pixels from (x0, y0),
// the walls the build drew, the picture block and the path's bars.
class MazeReading {
  public:
    using Cell = std::pair<int, int>;
    using Side = std::pair<Cell, Cell>;  // two neighbours, the smaller first

    MazeReading(int columns, int rows, int x0, int y0)
        : columns_(columns), rows_(rows), x0_(x0), y0_(y0) {}

    static Side side(Cell a, Cell b) { return a < b ? Side{a, b} : Side{b, a}; }

    // An inner wall line; false for a line on the frame.
    bool add_wall(const JournalEntry& line) {
        int x1 = line.args[0], y1 = line.args[1], x2 = line.args[2], y2 = line.args[3];
        int column = (std::min(x1, x2) - x0_) / 10, row = (std::min(y1, y2) - y0_) / 10;
        Side wall;
        if (y1 == y2) {  // between the cell above and the one below
            if (row == 0 || row == rows_) {
                return false;
            }
            wall = side({column, row - 1}, {column, row});
        } else {
            if (column == 0 || column == columns_) {
                return false;
            }
            wall = side({column - 1, row}, {column, row});
        }
        EXPECT_TRUE(walls_.insert(wall).second) << "a wall drawn twice";
        return true;
    }

    void set_block(int left, int top) {
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                block_.insert({(left - 3 - x0_) / 10 + x, (top - 3 - y0_) / 10 + y});
            }
        }
    }

    // A bar as a side between two cells: from the middle of one cell 3 pixels into the next.
    Side bar(const JournalEntry& rectangle) const {
        int left = rectangle.args[0], top = rectangle.args[1];
        int width = rectangle.args[2] - left;
        if (width == 4) {  // up or down
            int column = (left - 3 - x0_) / 10;
            int row = (top + 3 - y0_) / 10;  // up: Y - 3
            if ((top - y0_ + 100) % 10 == 3) {
                row = (top - 3 - y0_) / 10;  // down: Y + 3
                return side({column, row}, {column, row + 1});
            }
            return side({column, row - 1}, {column, row});
        }
        int row = (top - 3 - y0_) / 10;
        if ((left - x0_ + 100) % 10 == 3) {  // right
            int column = (left - 3 - x0_) / 10;
            return side({column, row}, {column + 1, row});
        }
        int column = (left + 3 - x0_) / 10;  // left: X - 3
        return side({column - 1, row}, {column, row});
    }

    bool walled(const Side& s) const { return walls_.count(s) > 0; }
    bool in_block(Cell c) const { return block_.count(c) > 0; }
    const std::set<Cell>& block() const { return block_; }

    // The cells reached from `start` through sides without a wall, and the sides crossed.
    std::pair<std::set<Cell>, size_t> reach(Cell start) const {
        std::set<Cell> seen{start};
        std::vector<Cell> todo{start};
        std::set<Side> crossed;
        while (!todo.empty()) {
            Cell c = todo.back();
            todo.pop_back();
            for (Cell n : {Cell{c.first, c.second - 1}, Cell{c.first + 1, c.second},
                           Cell{c.first, c.second + 1}, Cell{c.first - 1, c.second}}) {
                if (n.first < 0 || n.second < 0 || n.first >= columns_ || n.second >= rows_ ||
                    walled(side(c, n))) {
                    continue;
                }
                crossed.insert(side(c, n));
                if (seen.insert(n).second) {
                    todo.push_back(n);
                }
            }
        }
        return {seen, crossed.size()};
    }

  private:
    int columns_, rows_, x0_, y0_;
    std::set<Side> walls_;
    std::set<Cell> block_;
};

class MazeRunTest : public velora_host::testing::SaverRunTest {
  protected:
    MazeRunTest() : SaverRunTest("MAZE.SAV") {}

    // The entries of the first cycle: from the first black fill up to the next.
    static std::vector<JournalEntry> first_cycle(const SaverRunRecord& run) {
        std::vector<JournalEntry> cycle;
        int fills = 0;
        for (const JournalEntry& entry : run.journal) {
            fills += entry.call == "FillRect";
            if (fills == 2) {
                break;
            }
            cycle.push_back(entry);
        }
        return cycle;
    }
};

struct GeometryCase {
    int width, height;
    int columns, rows, x0, y0;
    bool block;
};

class MazeGeometryTest : public MazeRunTest, public ::testing::WithParamInterface<GeometryCase> {};

// Cells of 10 centred with a margin of at least 10; the frame has exactly two gaps, on opposite
// sides of the screen; a picture block only from 16 columns and 16 rows on, its picture 3 pixels
// inside its 40 x 40 cells; the two markers poke out through the gaps.
TEST_P(MazeGeometryTest, FramesTheMazeWithTwoOppositeGaps) {
    const GeometryCase& c = GetParam();
    use_screen(c.width, c.height);
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SaverRunRecord run = run_module(
            {.seed = seed * 7919u, .stop_at_call = uint32_t(c.columns + 2), .keep_journal = true});
        ASSERT_EQ(run.calls_of("FillRect").size(), 1u);
        std::vector<JournalEntry> lines = run.calls_of("LineTo");
        ASSERT_EQ(lines.size(), size_t(2 * c.columns + 2 * c.rows - 2)) << seed;
        std::map<int, int> per_side;  // 0 top, 1 right, 2 bottom, 3 left
        for (const JournalEntry& line : lines) {
            int side = line.args[1] == line.args[3] ? (line.args[1] == c.y0 ? 0 : 2)
                                                    : (line.args[0] == c.x0 ? 3 : 1);
            ++per_side[side];
            EXPECT_TRUE(line.args[1] == c.y0 || line.args[1] == c.y0 + 10 * c.rows ||
                        line.args[0] == c.x0 || line.args[0] == c.x0 + 10 * c.columns);
        }
        int short_sides = 0, first_gap = -1, second_gap = -1;
        for (int side = 0; side < 4; ++side) {
            int full = side % 2 ? c.rows : c.columns;
            if (per_side[side] == full - 1) {
                ++short_sides;
                (first_gap < 0 ? first_gap : second_gap) = side;
            } else {
                EXPECT_EQ(per_side[side], full) << side;
            }
        }
        EXPECT_EQ(short_sides, 2) << seed;
        EXPECT_EQ(second_gap - first_gap, 2) << "opposite sides";
        std::vector<JournalEntry> pictures = run.calls_of("BitBlt");
        ASSERT_EQ(pictures.size(), c.block ? 1u : 0u);
        if (c.block) {
            EXPECT_EQ((pictures[0].args[0] - c.x0) % 10, 3);
            EXPECT_EQ((pictures[0].args[1] - c.y0) % 10, 3);
            EXPECT_EQ(pictures[0].args[2], 32);
        }
        EXPECT_EQ(run.calls_of("Rectangle").size(), 2u) << "the markers";
        expect_no_leaks(run.leaks);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MazeGeometryTest,
                         ::testing::Values(GeometryCase{640, 480, 62, 46, 10, 10, true},
                                           GeometryCase{181, 300, 16, 28, 10, 10, true},
                                           GeometryCase{179, 300, 15, 28, 14, 10, false},
                                           GeometryCase{300, 179, 28, 15, 10, 14, false},
                                           GeometryCase{3000, 2000, 128, 128, 860, 360, true}));

struct SolveCase {
    int width, height;
    int columns, rows;
};

class MazeSolveTest : public MazeRunTest, public ::testing::WithParamInterface<SolveCase> {};

// One whole cycle: the build draws every inner wall once and leaves a tree that reaches every
// cell outside the picture block and none inside it; the solver's bars never cross a wall, an
// erased bar is one it drew, and what stays is one path from the exit to the entrance.
TEST_P(MazeSolveTest, BuildsAPerfectMazeAndSolvesIt) {
    const SolveCase& c = GetParam();
    use_screen(c.width, c.height);
    int x0 = (c.width - 10 * c.columns) / 2, y0 = (c.height - 10 * c.rows) / 2;
    SaverRunRecord run =
        run_module({.seed = 99, .stop_at_call = 30000, .ms_per_call = 1, .keep_journal = true});
    std::vector<JournalEntry> cycle = first_cycle(run);
    MazeReading maze(c.columns, c.rows, x0, y0);
    std::vector<JournalEntry> rectangles;
    for (const JournalEntry& entry : cycle) {
        if (entry.call == "LineTo") {
            maze.add_wall(entry);
        } else if (entry.call == "BitBlt") {
            maze.set_block(entry.args[0], entry.args[1]);
        } else if (entry.call == "Rectangle") {
            rectangles.push_back(entry);
        }
    }
    ASSERT_GT(rectangles.size(), 3u);
    size_t cells = size_t(c.columns * c.rows) - maze.block().size();
    MazeReading::Cell start{0, 0};
    auto [reached, passages] = maze.reach(start);
    EXPECT_EQ(reached.size(), cells);
    EXPECT_EQ(passages, cells - 1) << "a tree";
    for (const MazeReading::Cell& cell : maze.block()) {
        EXPECT_EQ(reached.count(cell), 0u);
    }

    // The solver's bars after the two markers: drawn ones in the path colour, erased ones black.
    std::vector<MazeReading::Side> path;
    for (size_t k = 2; k < rectangles.size(); ++k) {
        MazeReading::Side bar = maze.bar(rectangles[k]);
        EXPECT_FALSE(maze.walled(bar)) << "a bar through a wall";
        EXPECT_FALSE(maze.in_block(bar.first) || maze.in_block(bar.second));
        if (rectangles[k].brush->given == RGB(0, 0, 0)) {
            ASSERT_FALSE(path.empty());
            EXPECT_EQ(path.back(), bar) << "erases the last bar drawn";
            path.pop_back();
        } else {
            path.push_back(bar);
        }
    }
    ASSERT_FALSE(path.empty());
    for (size_t k = 1; k < path.size(); ++k) {
        std::set<MazeReading::Cell> joined{path[k - 1].first, path[k - 1].second};
        EXPECT_TRUE(joined.count(path[k].first) || joined.count(path[k].second))
            << "one unbroken path";
    }
    expect_no_leaks(run.leaks);
}

INSTANTIATE_TEST_SUITE_P(Screens, MazeSolveTest,
                         ::testing::Values(SolveCase{120, 100, 10, 8}, SolveCase{200, 200, 18, 18},
                                           SolveCase{220, 190, 20, 17}));

// A cycle goes on for 2 seconds after the build and 5 after the solution, then starts again.
TEST_F(MazeRunTest, PausesTwoSecondsBeforeSolvingAndFiveAfter) {
    use_screen(60, 50);  // 4 x 3 cells
    std::vector<uint32_t> fills, rectangles;
    SaverRunRecord run = run_module(
        {.seed = 5, .stop_at_call = 9000, .ms_per_call = 1, .at_call = [&](uint32_t call) {
             for (const auto& entry : journal().entries()) {
                 if (entry.call == "FillRect") {
                     fills.push_back(call);
                 } else if (entry.call == "Rectangle") {
                     rectangles.push_back(call);
                 }
             }
         }});
    ASSERT_GE(fills.size(), 2u);
    // Markers at call 5 (after the frame's four columns); the build takes at most 24 calls.
    ASSERT_GT(rectangles.size(), 3u);
    uint32_t first_bar = rectangles[2];
    EXPECT_GT(first_bar, 2000u);
    EXPECT_LT(first_bar, 2000u + 40u);
    uint32_t last_bar = 0;
    for (uint32_t call : rectangles) {
        if (call < fills[1]) {
            last_bar = call;
        }
    }
    EXPECT_GT(fills[1] - last_bar, 5000u);
    EXPECT_LE(fills[1] - last_bar, 5005u);
}

// Without its cell words or its path stack the library does not load, and keeps nothing.
TEST_F(MazeRunTest, WithoutItsStorageTheLibraryDoesNotLoad) {
    for (bool local : {true, false}) {
        session();
        auto& cells = session().service<platform::LocalHeap>();
        auto& stack = session().service<platform::GlobalHeap>();
        if (local) {
            cells.allocation_faults().fail_size(32768);
        } else {
            stack.allocation_faults().fail_size(49152);
        }
        HINSTANCE module = LoadLibrary("MAZE.SAV");
        EXPECT_LT(module.value(), 32) << local;
        EXPECT_EQ(cells.live_block_count(), 0u) << local;
        EXPECT_EQ(stack.live_block_count(), 0u) << local;
        cells.allocation_faults().clear();
        stack.allocation_faults().clear();
    }
}

// The storage is the library's: it outlives the run's task and goes in WEP.
TEST_F(MazeRunTest, ItsStorageLivesAsLongAsTheLibrary) {
    session();
    HINSTANCE module = LoadLibrary("MAZE.SAV");
    ASSERT_GE(module.value(), 32);
    auto& cells = session().service<platform::LocalHeap>();
    ASSERT_EQ(cells.live_block_count(), 1u);
    EXPECT_EQ(cells.blocks()[0].library, module.value());
    EXPECT_EQ(cells.blocks()[0].size, 32768u);
    FreeLibrary(module);
    EXPECT_EQ(cells.live_block_count(), 0u);
    EXPECT_TRUE(cells.library_leaks().empty());
}

// Cell words that cannot be locked: the cycle leaves the screen black and makes nothing; the
// next one locks them again.
TEST_F(MazeRunTest, WithoutLockedCellsACycleLeavesTheScreenBlack) {
    session().service<platform::LocalHeap>().lock_faults().fail_nth(1);
    std::vector<std::string> first_cycle_calls;
    SaverRunRecord run = run_module({.seed = 2,
                                     .stop_at_call = 10,
                                     .at_call =
                                         [&](uint32_t call) {
                                             for (const auto& entry : journal().entries()) {
                                                 if (call == 2) {
                                                     first_cycle_calls.push_back(entry.call);
                                                 }
                                             }
                                         },
                                     .keep_journal = true});
    EXPECT_EQ(first_cycle_calls, (std::vector<std::string>{"FillRect"}));
    EXPECT_GT(run.calls_of("LineTo").size(), 0u) << "the next cycle locks again";
    expect_no_leaks(run.leaks);
}

}  // namespace
