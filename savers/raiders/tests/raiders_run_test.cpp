#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "raiders_pictures.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using platform::gdi::JournalEntry;
using velora_host::testing::expect_no_leaks;
using velora_host::testing::SaverRunRecord;

class RaidersRunTest : public velora_host::testing::SaverRunTest {
  protected:
    RaidersRunTest() : SaverRunTest("RAIDERS.SAV") {}
};

// 640 x 480: columns 64 and rows 48 apart from (10, 10), eight rows of ten invaders drawn row by
// row on black, the defender in the middle of the bottom edge.
TEST_F(RaidersRunTest, ABlockFillsEightRowsOfTenCells) {
    SaverRunRecord run = run_module({.seed = 5, .stop_at_call = 2, .keep_journal = true});
    std::vector<JournalEntry> fills = run.calls_of("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].args, (std::vector<int32_t>{0, 0, 640, 480}));
    std::vector<JournalEntry> blits = run.calls_of("BitBlt");
    ASSERT_EQ(blits.size(), 81u);
    for (int k = 0; k < 80; ++k) {
        EXPECT_EQ(
            blits[size_t(k)].args,
            (std::vector<int32_t>{(k % 10) * 64 + 10, (k / 10) * 48 + 10, 32, 32, 0, 0, 32, 32}))
            << k;
    }
    EXPECT_EQ(blits[80].args, (std::vector<int32_t>{320, 448, 32, 32, 0, 0, 32, 32}));
    expect_no_leaks(run.leaks);
}

struct KindCase {
    const char* letter;
    const char* invader;
    const char* defender;
};

class RaidersKindTest : public RaidersRunTest, public ::testing::WithParamInterface<KindCase> {};

// The kind chooses the invader and the defender; a letter that is no kind shows beetles. The
// pictures are found whatever the case of their names.
TEST_P(RaidersKindTest, TheKindChoosesThePictures) {
    const KindCase& c = GetParam();
    set("Raiders Invader is", c.letter);
    std::vector<COLORREF> invader = raiders_picture(c.invader);
    std::vector<COLORREF> defender = raiders_picture(c.defender);
    std::vector<COLORREF> first_cell, last_cell, defender_shown;
    SaverRunRecord run = run_module({.seed = 5, .stop_at_call = 2, .at_end = [&] {
                                         first_cell = screen_square(10, 10);
                                         last_cell = screen_square(586, 346);
                                         defender_shown = screen_square(320, 448);
                                     }});
    EXPECT_EQ(first_cell, invader);
    EXPECT_EQ(last_cell, invader);
    EXPECT_EQ(defender_shown, defender);
    expect_no_leaks(run.leaks);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RaidersKindTest,
                         ::testing::Values(KindCase{"M", "cometbit", "BASEBIT"},
                                           KindCase{"Perhaps", "SaucerBit", "BeetleBit"},
                                           KindCase{"W", "BeetleBit", "SaucerBit"},
                                           KindCase{"x", "BeetleBit", "SaucerBit"}));

// With "R" each run picks one of the three kinds.
TEST_F(RaidersRunTest, ARandomKindIsPickedPerRun) {
    set("Raiders Invader is", "R");
    std::set<std::vector<COLORREF>> shown;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        run_module({.seed = seed * 104729u, .stop_at_call = 2, .at_end = [&shown] {
                        shown.insert(screen_square(10, 10));
                    }});
    }
    EXPECT_EQ(shown, (std::set<std::vector<COLORREF>>{raiders_picture("CometBit"),
                                                      raiders_picture("SaucerBit"),
                                                      raiders_picture("BeetleBit")}));
}

// On 440 x 400 (columns 44 apart, the last one just within the defender's reach; row 8 clear
// of the defender) the defender fires
// only standing exactly under a column, at the column's lowest invader; 80 kills clear the block,
// and the next one starts with the defender where it stood.
TEST_F(RaidersRunTest, EightyKillsMakeWayForANewBlock) {
    use_screen(440, 400);
    SaverRunRecord run = run_module({.seed = 17, .stop_at_call = 30000, .keep_journal = true});
    std::vector<size_t> fill_positions;
    for (size_t k = 0; k < run.journal.size(); ++k) {
        if (run.journal[k].call == "FillRect") {
            fill_positions.push_back(k);
        }
    }
    ASSERT_GE(fill_positions.size(), 2u);
    size_t shots = 0;
    int last_defender_x = -1;
    for (size_t k = fill_positions[0]; k < fill_positions[1]; ++k) {
        const JournalEntry& entry = run.journal[k];
        if (entry.call == "LineTo" && entry.args[1] == 368 && entry.args[3] < 368 &&
            entry.pen->given != RGB(0, 0, 0)) {
            ++shots;
            EXPECT_EQ((entry.args[0] - 16 - 10) % 44, 0) << "under a column";
        }
        if (entry.call == "BitBlt" && entry.args[1] == 368) {
            last_defender_x = entry.args[0];
        }
    }
    EXPECT_EQ(shots, 80u);
    // The new block: 80 invaders, then the defender where the last one stood.
    const JournalEntry& defender = run.journal[fill_positions[1] + 81];
    EXPECT_EQ(defender.call, "BitBlt");
    EXPECT_EQ(defender.args[1], 368);
    EXPECT_EQ(defender.args[0], last_defender_x);
    expect_no_leaks(run.leaks);
}

// The defender runs between 0 and the right limit (right - invader width - 1, one step past it
// before it turns), erasing the column behind it.
TEST_F(RaidersRunTest, TheDefenderStaysOnTheScreen) {
    use_screen(200, 200);
    SaverRunRecord run = run_module({.seed = 3, .stop_at_call = 5000, .keep_journal = true});
    std::set<int> xs;
    for (const JournalEntry& blit : run.calls_of("BitBlt")) {
        if (blit.args[1] == 168) {
            xs.insert(blit.args[0]);
        }
    }
    EXPECT_EQ(*xs.begin(), 0);
    EXPECT_EQ(*xs.rbegin(), 200 - 32 - 1 + 1);
}

struct ShotCase {
    int y0, y1, phase;
    int drawn_to;  // the end of the line drawn
    bool coloured;
};

class RaidersShotTest : public RaidersRunTest, public ::testing::WithParamInterface<ShotCase> {};

// SHOT draws a shot in a colour of the palette's indices 1 to 16 from phase 16 on, erases it in
// black at 0, and in between erases its first (16 - phase) sixteenths from its origin; it returns
// what deleting its pen returned.
TEST_P(RaidersShotTest, ShotDrawsOrErasesAPhaseOfALine) {
    const ShotCase& c = GetParam();
    session();
    HINSTANCE module = LoadLibrary("RAIDERS.SAV");
    using ShotProc = int16_t (*)(HWND, HDC, int16_t, int16_t, int16_t, int16_t, int16_t);
    auto shot = reinterpret_cast<ShotProc>(GetProcAddress(module, MAKEINTRESOURCE(6)));
    ASSERT_NE(shot, nullptr);
    HDC screen = GetDC(HWND());
    journal().clear();
    journal().start();
    EXPECT_EQ(shot(HWND(), screen, 50, int16_t(c.y0), 50, int16_t(c.y1), int16_t(c.phase)), 1);
    journal().stop();
    ASSERT_EQ(journal().entries().size(), 1u);
    const JournalEntry& line = journal().entries()[0];
    EXPECT_EQ(line.args, (std::vector<int32_t>{50, c.y0, 50, c.drawn_to}));
    EXPECT_EQ(line.pen->given != RGB(0, 0, 0), c.coloured);
    if (c.coloured) {
        EXPECT_GE(line.pen->given, PALETTEINDEX(1));
        EXPECT_LE(line.pen->given, PALETTEINDEX(16));
    }
    ReleaseDC(HWND(), screen);
    FreeLibrary(module);
}

// A line of 100: a sixteenth is 6 (integer division).
INSTANTIATE_TEST_SUITE_P(
    Phases, RaidersShotTest,
    ::testing::Values(ShotCase{400, 300, 16, 300, true}, ShotCase{400, 300, 0, 300, false},
                      ShotCase{400, 300, 15, 394, false}, ShotCase{400, 300, 1, 310, false},
                      ShotCase{100, 200, 8, 148, false}, ShotCase{100, 200, 16, 200, true}));

}  // namespace
