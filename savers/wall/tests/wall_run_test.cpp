#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "saver_random.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using velora_host::testing::SaverRunRecord;
using Pixel = std::pair<int, int>;

const std::set<COLORREF> wall_colours{
    RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),     RGB(128, 128, 0), RGB(0, 0, 128),
    RGB(128, 0, 128), RGB(0, 128, 128), RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),
    RGB(255, 255, 0), RGB(0, 0, 255),   RGB(255, 0, 255),   RGB(0, 255, 255), RGB(255, 255, 255)};

class WallRunTest : public velora_host::testing::SaverRunTest {
  protected:
    WallRunTest() : SaverRunTest("WALL.SAV") {}

    // `steps` steps: the callback's first call comes before the first.
    SaverRunRecord grow(uint32_t steps, uint32_t seed = 1) {
        return run_module({.seed = seed, .stop_at_call = steps + 1, .keep_journal = true});
    }

    static std::vector<Pixel> pixels_set(const SaverRunRecord& run) {
        std::vector<Pixel> pixels;
        for (const platform::gdi::JournalEntry& entry : run.calls_of("SetPixel")) {
            pixels.emplace_back(entry.args[0], entry.args[1]);
        }
        return pixels;
    }
};

struct TileCase {
    int width;
    int height;
    const char* tiles;
    int tile_size;
    int tiles_across;
    int tiles_down;
};

class WallTileTest : public WallRunTest, public ::testing::WithParamInterface<TileCase> {};

// A step sets eight pixels in every tile, tiles on the right and bottom edges drawn whole; the
// first tile's eight are (a, b) and its mirror images, a and b the step's first two draws.
TEST_P(WallTileTest, SetsThePointAndItsSevenMirrorImagesInEveryTile) {
    const TileCase& c = GetParam();
    use_screen(c.width, c.height);
    set("Wallpaper tiles", c.tiles);
    SaverRunRecord run = grow(1, 77);
    std::vector<Pixel> pixels = pixels_set(run);
    ASSERT_EQ(pixels.size(), size_t(8 * c.tiles_across * c.tiles_down));
    SaverSeed(77);
    int t = c.tile_size;
    int a = SaverRandomBelow(int16_t(t));
    int b = SaverRandomBelow(int16_t(t));
    EXPECT_EQ(std::vector<Pixel>(pixels.begin(), pixels.begin() + 8),
              (std::vector<Pixel>{{a, b},
                                  {b, a},
                                  {t - a - 1, b},
                                  {t - b - 1, a},
                                  {a, t - b - 1},
                                  {b, t - a - 1},
                                  {t - a - 1, t - b - 1},
                                  {t - b - 1, t - a - 1}}));
    // The last tile of the first row, then the first of the second.
    const Pixel& last_across = pixels[size_t(8 * (c.tiles_across - 1))];
    EXPECT_EQ(last_across, Pixel(a + (c.tiles_across - 1) * t, b));
    if (c.tiles_down > 1) {
        EXPECT_EQ(pixels[size_t(8 * c.tiles_across)], Pixel(a, b + t));
    }
}

// 640 and 8 tiles: 80; 640 and 3: 214; one tile: the width rounded down to even, an odd width
// leaving a second column of one pixel; a count of 0 from WIN.INI draws as one tile.
INSTANTIATE_TEST_SUITE_P(
    Screens, WallTileTest,
    ::testing::Values(TileCase{640, 480, "8", 80, 8, 6}, TileCase{640, 480, "3", 214, 3, 3},
                      TileCase{640, 480, "1", 640, 1, 1}, TileCase{321, 200, "1", 320, 2, 1},
                      TileCase{640, 480, "0", 640, 1, 1}, TileCase{640, 480, "32", 20, 32, 24}),
    [](const auto& named) {
        return std::to_string(named.param.width) + "x" + std::to_string(named.param.height) +
               "Tiles" + named.param.tiles;
    });

// After many steps every tile shows the same picture, and each is symmetric left to right, top
// to bottom and across its diagonal; the colours are the table's.
TEST_F(WallRunTest, EveryTileShowsTheSameSymmetricPattern) {
    use_screen(320, 240);
    set("Wallpaper tiles", "4");
    SaverRunRecord run = grow(400, 5);
    const int t = 80;
    const platform::display::Frame& frame = run.frame;
    size_t coloured = 0;
    for (int y = 0; y < t; ++y) {
        for (int x = 0; x < t; ++x) {
            platform::gdi::Rgb p = frame.at(x, y);
            coloured += !(p == platform::gdi::Rgb{0, 0, 0});
            ASSERT_EQ(frame.at(t - 1 - x, y), p) << x << "," << y;
            ASSERT_EQ(frame.at(x, t - 1 - y), p) << x << "," << y;
            ASSERT_EQ(frame.at(y, x), p) << x << "," << y;
            for (int ty = 0; ty < 3; ++ty) {
                for (int tx = 0; tx < 4; ++tx) {
                    ASSERT_EQ(frame.at(tx * t + x, ty * t + y), p) << tx << "," << ty;
                }
            }
        }
    }
    EXPECT_GT(coloured, 400u);
    for (const platform::gdi::JournalEntry& entry : run.calls_of("SetPixel")) {
        ASSERT_TRUE(wall_colours.contains(entry.pen->given)) << std::hex << entry.pen->given;
    }
}

TEST_F(WallRunTest, StartsFromABlackScreenAndDrawsNothingWhenTheFirstCallSaysStop) {
    use_screen(320, 200);
    paint_screen(RGB(255, 255, 255));
    SaverRunRecord run = grow(0);
    EXPECT_EQ(run.calls, 1u);
    EXPECT_TRUE(pixels_set(run).empty());
    for (const platform::gdi::Rgb& pixel : run.frame.pixels) {
        ASSERT_EQ(pixel, (platform::gdi::Rgb{0, 0, 0})) << "the window was cleared";
    }
}

// About 30 % of the steps draw black: 6 of the 20 entries.
TEST_F(WallRunTest, AboutAThirdOfTheStepsErase) {
    use_screen(64, 64);
    set("Wallpaper tiles", "1");
    SaverRunRecord run = grow(2000, 9);
    std::vector<platform::gdi::JournalEntry> pixels = run.calls_of("SetPixel");
    ASSERT_EQ(pixels.size(), 2000u * 8u);
    size_t black = 0;
    for (size_t i = 0; i < pixels.size(); i += 8) {
        black += pixels[i].pen->given == RGB(0, 0, 0);
    }
    EXPECT_GT(black, 2000u * 25 / 100);
    EXPECT_LT(black, 2000u * 35 / 100);
}

}  // namespace
