#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "saver_random.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using platform::gdi::JournalEntry;
using velora_host::testing::expect_no_leaks;
using velora_host::testing::SaverRunRecord;

// Where each step draws the ball and which of the ten pictures it shows, as the rules say: the
// picture's corner bounces between 4 beyond the left and top edges and 132 short of the right
// and bottom ones, the turning reverses at each bounce.
struct Step {
    int x, y, picture;
    friend bool operator==(const Step&, const Step&) = default;
};

std::vector<Step> reference_steps(uint32_t seed, int width, int height, int speed, int spin,
                                  size_t count) {
    SaverSeed(seed);
    int left = -4, right = width - 132, top = -4, bottom = height - 132;
    int x = left + SaverRandomBelow(int16_t(right - left));
    int y = top + SaverRandomBelow(int16_t(bottom - top));
    int dx = speed, dy = -speed, shown = 0, index = 0;
    std::vector<Step> steps;
    while (steps.size() < count) {
        steps.push_back({x, y, shown});
        shown = index;
        x += dx;
        if (x < left || x > right) {
            dx = -dx;
            spin = -spin;
        }
        y += dy;
        if (y < top || y > bottom) {
            dy = -dy;
            spin = -spin;
        }
        index += spin;
        index = index > 9 ? 0 : index < 0 ? 9 : index;
    }
    return steps;
}

class SolidsRunTest : public velora_host::testing::SaverRunTest {
  protected:
    SolidsRunTest() : SaverRunTest("SOLIDS.SAV") {}

    // The module's ten pictures, read through a memory context, rows top first.
    void load_pictures() {
        session();
        HINSTANCE module = LoadLibrary("SOLIDS.SAV");
        ASSERT_GE(module.value(), 32);
        HDC screen = GetDC(HWND());
        HDC memory = CreateCompatibleDC(screen);
        for (char digit = '0'; digit <= '9'; ++digit) {
            char name[] = "frame0";  // the names are found in any case
            name[5] = digit;
            HBITMAP picture = LoadBitmap(module, name);
            ASSERT_TRUE(picture) << name;
            HGDIOBJ before = SelectObject(memory, picture);
            pictures_.push_back(read(memory, 0, 0));
            SelectObject(memory, before);
            DeleteObject(picture);
        }
        DeleteDC(memory);
        ReleaseDC(HWND(), screen);
        FreeLibrary(module);
    }

    // The 128 x 128 square at (x, y) of the context, clipped to the screen, as picture pixels.
    static std::vector<COLORREF> read(HDC dc, int x, int y) {
        std::vector<COLORREF> pixels;
        for (int row = 0; row < 128; ++row) {
            for (int column = 0; column < 128; ++column) {
                pixels.push_back(GetPixel(dc, x + column, y + row));
            }
        }
        return pixels;
    }

    // Which picture the screen shows at the step's place, or -1; only the part on the screen is
    // compared.
    int picture_at(int x, int y) const {
        HDC screen = GetDC(HWND());
        std::vector<COLORREF> shown = read(screen, x, y);
        ReleaseDC(HWND(), screen);
        int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        for (size_t k = 0; k < pictures_.size(); ++k) {
            bool same = true;
            for (int row = 0; row < 128 && same; ++row) {
                for (int column = 0; column < 128 && same; ++column) {
                    bool on_screen =
                        x + column >= 0 && y + row >= 0 && x + column < width && y + row < height;
                    size_t i = size_t(row * 128 + column);
                    same = !on_screen || shown[i] == pictures_[k][i];
                }
            }
            if (same) {
                return int(k);
            }
        }
        return -1;
    }

    // The steps of a run as the screen showed them after each continue call.
    std::vector<Step> steps_of(uint32_t seed, uint32_t calls) {
        std::vector<Step> steps;
        SaverRunRecord run =
            run_module({.seed = seed, .stop_at_call = calls + 1, .at_call = [&](uint32_t call) {
                            std::vector<JournalEntry> blits = journal_blits();
                            if (call > 1 && !blits.empty()) {
                                const JournalEntry& blit = blits.back();
                                steps.push_back({blit.args[0], blit.args[1],
                                                 picture_at(blit.args[0], blit.args[1])});
                            }
                        }});
        expect_no_leaks(run.leaks);
        return steps;
    }

    static std::vector<JournalEntry> journal_blits() {
        std::vector<JournalEntry> blits;
        for (const JournalEntry& entry : journal().entries()) {
            if (entry.call == "BitBlt") {
                blits.push_back(entry);
            }
        }
        return blits;
    }

    std::vector<std::vector<COLORREF>> pictures_;
};

TEST_F(SolidsRunTest, ClearsTheScreenAndCopiesOnePictureAStep) {
    paint_screen(RGB(255, 255, 255));
    SaverRunRecord run = run_module({.seed = 9, .stop_at_call = 6, .keep_journal = true});
    std::vector<JournalEntry> fills = run.calls_of("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].args, (std::vector<int32_t>{0, 0, 640, 480}));
    std::vector<JournalEntry> blits = run.calls_of("BitBlt");
    ASSERT_EQ(blits.size(), 5u);
    std::vector<Step> expected = reference_steps(9, 640, 480, 1, 1, 5);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(blits[i].args,
                  (std::vector<int32_t>{expected[i].x, expected[i].y, 128, 128, 0, 0, 128, 128}))
            << i;
        EXPECT_EQ(blits[i].mode, int(SRCCOPY));
    }
    expect_no_leaks(run.leaks);
}

struct MotionCase {
    int width, height;
    const char* speed;
    const char* spin;
    int moves_by;  // the pixels a step the ball moves
    int spin_by;   // the pictures a step it turns
};

class SolidsMotionTest : public SolidsRunTest, public ::testing::WithParamInterface<MotionCase> {};

// On a screen little bigger than the picture the ball bounces every few steps: every step's
// place and picture follow the rules, forwards and backwards through the ten pictures, one or
// two at a time. A speed above 4 moves by 4; a negative one from WIN.INI by its size, at most 4;
// at 0 the ball spins in place.
TEST_P(SolidsMotionTest, BouncesAndTurnsAsTheRulesSay) {
    const MotionCase& c = GetParam();
    use_screen(c.width, c.height);
    set("Solid Speed", c.speed);
    set("Solid Spin", c.spin);
    load_pictures();
    std::vector<Step> steps = steps_of(77, 40);
    EXPECT_EQ(steps, reference_steps(77, c.width, c.height, c.moves_by, c.spin_by, 40));
    EXPECT_EQ(std::ranges::count(steps, -1, &Step::picture), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, SolidsMotionTest,
    ::testing::Values(MotionCase{150, 140, "1", "1", 1, 1}, MotionCase{150, 140, "3", "2", 3, 2},
                      MotionCase{150, 140, "9", "1", 4, 1}, MotionCase{150, 140, "-3", "1", 3, 1},
                      MotionCase{150, 140, "-9", "2", 4, 2}, MotionCase{200, 200, "0", "2", 0, 2}));

// Speed 1 on 200 x 160: the corner runs from -5 (one past the limit, then back) to 69, and from
// -5 to 29.
TEST_F(SolidsRunTest, ThePicturesMarginNotTheBallTouchesTheEdges) {
    use_screen(200, 160);
    SaverRunRecord run = run_module({.seed = 3, .stop_at_call = 400, .keep_journal = true});
    std::vector<int> xs, ys;
    for (const JournalEntry& blit : run.calls_of("BitBlt")) {
        xs.push_back(blit.args[0]);
        ys.push_back(blit.args[1]);
    }
    EXPECT_EQ(std::ranges::min(xs), -5);
    EXPECT_EQ(std::ranges::max(xs), 69);
    EXPECT_EQ(std::ranges::min(ys), -5);
    EXPECT_EQ(std::ranges::max(ys), 29);
}

// The ball's black margin erases its last place: after any step the screen shows one ball, on
// black.
TEST_F(SolidsRunTest, LeavesNoTrail) {
    use_screen(320, 240);
    set("Solid Speed", "4");
    load_pictures();
    SaverRunRecord run = run_module({.seed = 12, .stop_at_call = 300, .keep_journal = true});
    const JournalEntry last = run.calls_of("BitBlt").back();
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            bool in_ball = x >= last.args[0] && x < last.args[0] + 128 && y >= last.args[1] &&
                           y < last.args[1] + 128;
            if (!in_ball) {
                ASSERT_EQ(run.frame.at(x, y), (platform::gdi::Rgb{0, 0, 0})) << x << "," << y;
            }
        }
    }
}

}  // namespace
