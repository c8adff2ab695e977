#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "display/headless_display.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using platform::gdi::Rgb;
using velora_host::testing::SaverRunRecord;

constexpr Rgb black{0, 0, 0};

const COLORREF band_colours[] = {RGB(255, 0, 0),     RGB(0, 255, 0),    RGB(0, 0, 255),
                                 RGB(255, 255, 0),   RGB(255, 0, 255),  RGB(0, 255, 255),
                                 RGB(255, 255, 255), RGB(128, 128, 128)};

// Where the spot image went on the screen, frame by frame.
struct Copy {
    int x, y, width, height;
};

class FlashRunTest : public velora_host::testing::SaverRunTest {
  protected:
    FlashRunTest() : SaverRunTest("FLASH.SAV") {}

    // Vertical bands of eight colours, none black: the picture the saver starts from.
    void paint_bands() {
        session();
        HDC screen = GetDC(HWND());
        int width = GetSystemMetrics(SM_CXSCREEN);
        for (int band = 0; band < 16; ++band) {
            HBRUSH brush = CreateSolidBrush(band_colours[band % 8]);
            RECT stripe{int16_t(band * width / 16), 0, int16_t((band + 1) * width / 16),
                        int16_t(GetSystemMetrics(SM_CYSCREEN))};
            FillRect(screen, &stripe, brush);
            DeleteObject(brush);
        }
        ReleaseDC(HWND(), screen);
        before_ = session().service<platform::display::HeadlessDisplay>().present();
    }

    // `frames` frames: the first call comes before the screen is blacked out, the second before
    // the first frame.
    SaverRunRecord shine(uint32_t frames, uint32_t seed = 1) {
        return run_module({.seed = seed, .stop_at_call = frames + 2, .keep_journal = true});
    }

    static std::vector<Copy> copies_to_screen(const SaverRunRecord& run) {
        std::vector<Copy> copies;
        for (const platform::gdi::JournalEntry& entry : run.calls_of("BitBlt")) {
            if (entry.target == "screen") {
                copies.push_back({entry.args[0], entry.args[1], entry.args[2], entry.args[3]});
            }
        }
        return copies;
    }

    platform::display::Frame before_;
};

TEST_F(FlashRunTest, AStopAtTheFirstCallLeavesTheScreenUntouched) {
    paint_bands();
    SaverRunRecord run = run_module({.stop_at_call = 1});
    ASSERT_EQ(run.calls, 1u);
    EXPECT_TRUE(run.frame.pixels == before_.pixels);
    velora_host::testing::expect_no_leaks(run.leaks);
}

struct SpotCase {
    const char* name;
    int logpixels_y;
    const char* speed;
    int spot_height;  // the width is the size, 75
    int border;
};

class FlashSpotTest : public FlashRunTest, public ::testing::WithParamInterface<SpotCase> {};

// Inside an ellipse of the spot's size the old picture shows where it was; the rest is black.
// The spot image is the spot with a black border one wider than a frame's move.
TEST_P(FlashSpotTest, ShowsTheOldPictureInsideAnEllipseOnlyWithABorderWiderThanItsMove) {
    const SpotCase& c = GetParam();
    use_screen({.width = 640, .height = 480, .logpixels_x = 96, .logpixels_y = c.logpixels_y});
    set("Flashlight Speed", c.speed);
    paint_bands();
    SaverRunRecord run = shine(40, 7);
    int left = 640, top = 480, right = -1, bottom = -1;
    size_t lit = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            Rgb pixel = run.frame.at(x, y);
            if (pixel == black) {
                continue;
            }
            ASSERT_EQ(pixel, before_.at(x, y)) << x << "," << y;
            ++lit;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_NEAR(right - left + 1, 75, 1);
    EXPECT_NEAR(bottom - top + 1, c.spot_height, 1);
    double ellipse = std::numbers::pi / 4 * 75 * c.spot_height;
    EXPECT_NEAR(double(lit), ellipse, ellipse * 0.04);
    std::vector<Copy> copies = copies_to_screen(run);
    ASSERT_EQ(copies.size(), 40u);
    EXPECT_EQ(copies.back().width, 75 + 2 * c.border);
    EXPECT_EQ(copies.back().height, c.spot_height + 2 * c.border);
    EXPECT_EQ(copies.back().x + c.border, left);
}

// Square pixels: a circle; half as many pixels across an inch as down: twice as tall.
INSTANTIATE_TEST_SUITE_P(Spots, FlashSpotTest,
                         ::testing::Values(SpotCase{"SpeedOne", 96, "1", 75, 2},
                                           SpotCase{"SpeedTwenty", 96, "20", 75, 21},
                                           SpotCase{"TallPixels", 144, "2", 113, 3}),
                         [](const auto& named) { return std::string(named.param.name); });

// The spot moves by at most its speed a frame (so its border erases where it was), stays on the
// screen, and turns back horizontally only at the left or right edge.
TEST_F(FlashRunTest, GlidesInStraightLinesAndBouncesOffTheEdges) {
    set("Flashlight Speed", "9");
    SaverRunRecord run = shine(3000, 2024);
    std::vector<Copy> copies = copies_to_screen(run);
    ASSERT_EQ(copies.size(), 3000u);
    const int border = 10;
    int turns = 0;
    for (size_t i = 1; i < copies.size(); ++i) {
        int x = copies[i].x + border;
        int y = copies[i].y + border;
        int dx = x - (copies[i - 1].x + border);
        int dy = y - (copies[i - 1].y + border);
        ASSERT_LE(std::abs(dx), 9);
        ASSERT_LE(std::abs(dy), 9);
        ASSERT_GE(x, -9);
        ASSERT_LE(x, 640 - 75 + 9);
        ASSERT_GE(y, -9);
        ASSERT_LE(y, 480 - 75 + 9);
        if (i >= 2) {
            int before = (copies[i - 1].x - copies[i - 2].x);
            if (before * dx < 0) {
                ++turns;
                // A spot past an edge is reflected back inside: up to twice its move.
                EXPECT_TRUE(x < 18 || x > 640 - 75 - 18) << "a horizontal turn at " << x;
            }
        }
    }
    EXPECT_GT(turns, 2);
}

struct OddCase {
    const char* name;
    const char* key;
    const char* value;
};

class FlashOddSettingTest : public FlashRunTest, public ::testing::WithParamInterface<OddCase> {};

// A spot that cannot be made from what WIN.INI holds leaves the screen black until the host
// stops the run.
TEST_P(FlashOddSettingTest, StaysBlackWithoutASpot) {
    set(GetParam().key, GetParam().value);
    paint_bands();
    SaverRunRecord run = shine(20);
    EXPECT_EQ(run.calls, 22u);
    for (const Rgb& pixel : run.frame.pixels) {
        ASSERT_EQ(pixel, black);
    }
    velora_host::testing::expect_no_leaks(run.leaks);
}

INSTANTIATE_TEST_SUITE_P(Values, FlashOddSettingTest,
                         ::testing::Values(OddCase{"NoSize", "Flashlight Size", "0"},
                                           OddCase{"NegativeSize", "Flashlight Size", "-20"},
                                           OddCase{"NegativeSpeed", "Flashlight Speed", "-5"},
                                           OddCase{"HugeSpeed", "Flashlight Speed", "30000"}),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
