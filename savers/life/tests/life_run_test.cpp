#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kernel/memory/global_heap.h"
#include "saver_random.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using platform::gdi::JournalEntry;
using velora_host::testing::expect_no_leaks;
using velora_host::testing::SaverRunRecord;

// The rules of the game as a test reads them: a field sown from the seed, then generations until
// it is still, blinks with period two or has run its iterations.
class ReferenceField {
  public:
    enum class End { Still, PeriodTwo, Limit };

    ReferenceField(int columns, int rows) : columns_(columns), rows_(rows) {}

    // Sows as the module does, drawing from the generator as it stands.
    void sow(int sparseness) {
        cells_.assign(size_t(columns_ * rows_), 0);
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column) {
                cells_[size_t(row * columns_ + column)] =
                    SaverRandomBelow(int16_t(sparseness)) == 0;
            }
        }
    }
    const std::vector<char>& cells() const { return cells_; }

    // The generations the field runs and why it ends.
    std::pair<int, End> play(int iterations) {
        std::vector<char> before;
        for (int k = 0; k < iterations;) {
            std::vector<char> next = step();
            if (next == cells_) {
                return {k + 1, End::Still};
            }
            if (k >= 1 && next == before) {
                return {k + 1, End::PeriodTwo};
            }
            before = cells_;
            cells_ = next;
            ++k;
        }
        return {iterations, End::Limit};
    }

  private:
    std::vector<char> step() const {
        std::vector<char> next = cells_;
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column) {
                int around = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int x = column + dx, y = row + dy;
                        if ((dx || dy) && x >= 0 && y >= 0 && x < columns_ && y < rows_) {
                            around += cells_[size_t(y * columns_ + x)];
                        }
                    }
                }
                char& cell = next[size_t(row * columns_ + column)];
                cell = cells_[size_t(row * columns_ + column)] ? (around == 2 || around == 3)
                                                               : around == 3;
            }
        }
        return next;
    }

    int columns_;
    int rows_;
    std::vector<char> cells_;
};

class LifeRunTest : public velora_host::testing::SaverRunTest {
  protected:
    LifeRunTest() : SaverRunTest("LIFE.SAV") { set("Life Colors", "n"); }

    static size_t area_fills(const SaverRunRecord& run, int width, int height) {
        size_t fills = 0;
        for (const JournalEntry& entry : run.calls_of("FillRect")) {
            fills += entry.args == std::vector<int32_t>{0, 0, width, height};
        }
        return fills;
    }
};

// 640 x 480 with cells of 20: 32 columns and 24 rows, sown row by row, each cell a 20 x 20
// square from its corner, live with a chance of one in the sparseness.
TEST_F(LifeRunTest, SowsTheFieldCellByCellRowByRow) {
    SaverRunRecord run = run_module({.seed = 31, .stop_at_call = 2, .keep_journal = true});
    SaverSeed(31);
    ReferenceField field(32, 24);
    field.sow(6);
    std::vector<std::vector<int32_t>> expected;
    for (int row = 0; row < 24; ++row) {
        for (int column = 0; column < 32; ++column) {
            if (field.cells()[size_t(row * 32 + column)]) {
                expected.push_back({20 * column, 20 * row, 20 * column + 20, 20 * row + 20});
            }
        }
    }
    std::vector<std::vector<int32_t>> sown;
    std::vector<JournalEntry> fills = run.calls_of("FillRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].args, (std::vector<int32_t>{0, 0, 640, 480}));
    for (size_t i = 1; i < fills.size(); ++i) {
        sown.push_back(fills[i].args);
    }
    EXPECT_EQ(sown, expected);
    EXPECT_GT(expected.size(), 60u);
    expect_no_leaks(run.leaks);
}

// On a 6 x 6 field (48 x 48 pixels, cells of 8) the next field's black fill comes exactly after
// the continue call that follows the first field's pauses and generations: one call at the top,
// `delay` after the sowing, and per generation one a row plus `delay`.
TEST_F(LifeRunTest, AFieldEndsWhenStillBlinkingOrDone) {
    use_screen(48, 48);
    set("Life Size", "8");
    set("Life Sparseness", "3");
    set("Life Delay", "2");
    set("Life Iterations", "12");
    std::set<ReferenceField::End> seen;
    for (uint32_t seed = 1; seed < 400 && seen.size() < 3; ++seed) {
        SaverSeed(seed);
        ReferenceField field(6, 6);
        field.sow(3);
        auto [generations, end] = field.play(12);
        if (seen.count(end)) {
            continue;
        }
        seen.insert(end);
        uint32_t next_field_call = uint32_t(1 + 2 + generations * (6 + 2) + 1);
        SaverRunRecord before =
            run_module({.seed = seed, .stop_at_call = next_field_call, .keep_journal = true});
        SaverRunRecord after =
            run_module({.seed = seed, .stop_at_call = next_field_call + 1, .keep_journal = true});
        EXPECT_EQ(area_fills(before, 48, 48), 1u) << "seed " << seed << " end " << int(end);
        EXPECT_EQ(area_fills(after, 48, 48), 2u) << "seed " << seed << " end " << int(end);
        expect_no_leaks(after.leaks);
    }
    EXPECT_EQ(seen.size(), 3u) << "seeds for a still field, a blinker and a field that runs out";
}

// With colours on, each field draws its cells in one colour of its own, never black; the next
// field has another.
TEST_F(LifeRunTest, EveryFieldHasAColourOfItsOwn) {
    use_screen(48, 48);
    set("Life Colors", "y");
    set("Life Size", "8");
    set("Life Delay", "0");
    set("Life Iterations", "2");
    set("Life Sparseness", "2");
    SaverRunRecord run = run_module({.seed = 5, .stop_at_call = 200, .keep_journal = true});
    std::vector<std::set<COLORREF>> fields;
    for (const JournalEntry& entry : run.calls_of("FillRect")) {
        if (entry.args == std::vector<int32_t>{0, 0, 48, 48}) {
            fields.emplace_back();
        } else if (entry.brush && entry.brush->given != RGB(0, 0, 0)) {
            fields.back().insert(entry.brush->given);
        }
    }
    ASSERT_GT(fields.size(), 5u);
    for (size_t i = 0; i + 1 < fields.size(); ++i) {
        ASSERT_EQ(fields[i].size(), 1u) << "field " << i;
        EXPECT_NE(*fields[i].begin(), *fields[i + 1].begin()) << "field " << i;
    }
    expect_no_leaks(run.leaks);
}

struct GridCase {
    int width, height;
    const char* size;
    size_t calls_per_field;  // the continue calls of one empty field with no delay: top + rows
};

class LifeGridTest : public LifeRunTest, public ::testing::WithParamInterface<GridCase> {};

// Columns and rows are (extent + 1) div size; a strip narrower than a cell is never drawn into.
// A size of 0 from WIN.INI (which the dialog never writes) is taken as the smallest, 8.
TEST_P(LifeGridTest, TheFieldCoversWholeCellsOfTheScreen) {
    const GridCase& c = GetParam();
    use_screen(c.width, c.height);
    set("Life Size", c.size);
    set("Life Delay", "0");
    set("Life Sparseness", "32767");  // empty fields, each over after one generation
    SaverRunRecord run = run_module(
        {.seed = 8, .stop_at_call = uint32_t(3 * c.calls_per_field + 1), .keep_journal = true});
    EXPECT_EQ(area_fills(run, c.width, c.height), 3u);
}

INSTANTIATE_TEST_SUITE_P(Screens, LifeGridTest,
                         ::testing::Values(GridCase{640, 480, "20", 1 + 24},
                                           GridCase{639, 479, "20", 1 + 24},
                                           GridCase{638, 478, "20", 1 + 23},
                                           GridCase{64, 64, "0", 1 + 8}));

// Without memory for the grids the screen goes black and stays so until the host says stop.
TEST_F(LifeRunTest, WithoutGridMemoryTheScreenStaysBlack) {
    session().service<platform::GlobalHeap>().allocation_faults().fail_size(3 * 34 * 26);
    SaverRunRecord run = run_module({.seed = 2, .stop_at_call = 50, .keep_journal = true});
    EXPECT_EQ(run.calls, 50u);
    EXPECT_EQ(run.calls_of("FillRect").size(), 1u);
    expect_no_leaks(run.leaks);
}

TEST_F(LifeRunTest, TheSameSeedGivesTheSamePicture) {
    set("Life Delay", "0");
    SaverRunRecord first = run_module({.seed = 77, .stop_at_call = 400});
    SaverRunRecord again = run_module({.seed = 77, .stop_at_call = 400});
    SaverRunRecord other = run_module({.seed = 78, .stop_at_call = 400});
    EXPECT_TRUE(first.frame.pixels == again.frame.pixels);
    EXPECT_FALSE(first.frame.pixels == other.frame.pixels);
}

}  // namespace
