/*
 * Runs SPHERES.SAV on a virtual screen and checks its spheres, its clearings and its embedded
 * picture. A run is stopped after a chosen number of spheres; the tests then count entries of the
 * drawing journal or look at the pixels of the last frame. The expected first sphere is computed
 * here from the run's seed, so first_sphere must take its random numbers in the order the module
 * does.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "saver_random.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using platform::gdi::Rgb;
using velora_host::testing::SaverRunRecord;

constexpr Rgb black{0, 0, 0};

// The first sphere of a run from `seed` as the module draws it.
struct Sphere {
    int rx, ry, cx, cy;
    COLORREF colour;
};

Sphere first_sphere(uint32_t seed, int width, int height, int dots_x, int dots_y) {
    SaverSeed(seed);
    Sphere sphere{};
    // The radius runs from 26 to 104, so the widest sphere is 208 pixels across, the picture's own
    // width.
    sphere.rx = SaverRandomBelow(79) + 26;
    // Adding half of dots_x rounds to the nearest pixel: with 96 by 144 dots an rx of 27 gives
    // (3888 + 48) / 96 = 41, where plain division would give 40.
    sphere.ry = (sphere.rx * dots_y + (dots_x >> 1)) / dots_x;
    sphere.cx = SaverRandomBelow(int16_t(width));
    sphere.cy = SaverRandomBelow(int16_t(height));
    HDC screen = GetDC(HWND());
    // Each component is drawn in a statement of its own, since C++ leaves the order of function
    // arguments open and RGB(...) could mix them up. A colour the display shows as black costs
    // three more random numbers.
    do {
        int blue = SaverRandomBelow(256);
        int red = SaverRandomBelow(256);
        int green = SaverRandomBelow(256);
        sphere.colour = GetNearestColor(screen, RGB(red, green, blue));
    } while (sphere.colour == 0);
    ReleaseDC(HWND(), screen);
    return sphere;
}

class SpheresRunTest : public velora_host::testing::SaverRunTest {
  protected:
    SpheresRunTest() : SaverRunTest("SPHERES.SAV") {}

    SaverRunRecord pile(uint32_t spheres, uint32_t seed = 1) {
        // Continue calls are numbered from 1, and the one after the last wanted sphere answers
        // stop: pile(7) stops at call 8 and the tests expect exactly 7 spheres.
        return run_module({.seed = seed, .stop_at_call = spheres + 1, .keep_journal = true});
    }
};

struct ScreenCase {
    const char* name;
    int logpixels_y;
};

class SpheresShapeTest : public SpheresRunTest, public ::testing::WithParamInterface<ScreenCase> {};

// The first sphere: the picture stretched over the ellipse of the drawn radii and centre, lit in
// the colour the display shows nearest the drawn one, black elsewhere; nothing outside the
// ellipse. Taller where an inch has more pixels down.
TEST_P(SpheresShapeTest, StretchesThePictureIntoARandomEllipseInARandomColour) {
    use_screen(
        {.width = 640, .height = 480, .logpixels_x = 96, .logpixels_y = GetParam().logpixels_y});
    // The white ground proves the clearing: a pixel the module left alone would stay white and
    // fail the colour or the ellipse check below.
    paint_screen(RGB(255, 255, 255));
    SaverRunRecord run = pile(1, 4242);
    Sphere sphere = first_sphere(4242, 640, 480, 96, GetParam().logpixels_y);
    std::vector<platform::gdi::JournalEntry> stretches = run.calls_of("StretchDIBits");
    ASSERT_EQ(stretches.size(), 1u);
    // The first four recorded arguments are the target's left, top, width and height.
    EXPECT_EQ((std::vector<int>(stretches[0].args.begin(), stretches[0].args.begin() + 4)),
              (std::vector<int>{sphere.cx - sphere.rx, sphere.cy - sphere.ry, 2 * sphere.rx,
                                2 * sphere.ry}));
    size_t lit = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            Rgb pixel = run.frame.at(x, y);
            if (pixel == black) {
                continue;
            }
            ASSERT_EQ(pixel, Rgb::of(sphere.colour)) << x << "," << y;
            double dx = (x + 0.5 - sphere.cx) / sphere.rx;
            double dy = (y + 0.5 - sphere.cy) / sphere.ry;
            // The slack covers rounding at the rim: 1.1 allows about 4.9 percent more radius, some
            // 1.3 pixels at a radius of 26.
            ASSERT_LE(dx * dx + dy * dy, 1.1) << x << "," << y;
            ++lit;
        }
    }
    // An all-black frame would pass the loop without one check, so some lit pixels are required.
    EXPECT_GT(lit, 100u) << "the lit part shows";
}

INSTANTIATE_TEST_SUITE_P(Screens, SpheresShapeTest,
                         ::testing::Values(ScreenCase{"SquarePixels", 96},
                                           ScreenCase{"TallPixels", 144}),
                         [](const auto& named) { return std::string(named.param.name); });

// For a count above 0, `clearings` is spheres / count rounded up: 10 spheres with a count of 3 are
// cleared before spheres 1, 4, 7 and 10, which makes 4.
struct ClearCase {
    const char* count;
    uint32_t spheres;
    size_t clearings;
};

class SpheresClearTest : public SpheresRunTest, public ::testing::WithParamInterface<ClearCase> {};

// The screen is cleared before spheres 1, N + 1, 2N + 1 ...; with 0 only before the first.
TEST_P(SpheresClearTest, ClearsTheScreenEveryClearCountSpheres) {
    set("Spheres Count", GetParam().count);
    SaverRunRecord run = pile(GetParam().spheres);
    EXPECT_EQ(run.calls_of("StretchDIBits").size(), GetParam().spheres);
    EXPECT_EQ(run.calls_of("FillRect").size(), GetParam().clearings);
}

INSTANTIATE_TEST_SUITE_P(Counts, SpheresClearTest,
                         ::testing::Values(ClearCase{"1", 7, 7}, ClearCase{"3", 10, 4},
                                           ClearCase{"25", 60, 3}, ClearCase{"0", 40, 1},
                                           ClearCase{"40000", 40, 1}),
                         [](const auto& named) {
                             return std::string("Count") + named.param.count;
                         });

// Every sphere's colour is one the display shows and never black; on a black-and-white display
// that is white.
TEST_F(SpheresRunTest, OnABlackAndWhiteDisplayEverySphereIsWhite) {
    use_screen(640, 480, platform::gdi::PixelFormat::Mono);
    SaverRunRecord run = pile(30, 11);
    std::set<std::tuple<int, int, int>> colours;
    for (const Rgb& pixel : run.frame.pixels) {
        colours.insert({pixel.red, pixel.green, pixel.blue});
    }
    EXPECT_EQ(colours, (std::set<std::tuple<int, int, int>>{{0, 0, 0}, {255, 255, 255}}));
}

TEST_F(SpheresRunTest, PilesManyColoursOnAColourDisplay) {
    SaverRunRecord run = pile(25, 12);
    std::set<std::tuple<int, int, int>> colours;
    for (const Rgb& pixel : run.frame.pixels) {
        colours.insert({pixel.red, pixel.green, pixel.blue});
    }
    // Later spheres cover earlier ones and black may be among the colours, so the bound stays well
    // below 25.
    EXPECT_GT(colours.size(), 8u);
}

// The picture is ours: 208 x 208, one bit per pixel, the old 12-byte header, white then black.
TEST_F(SpheresRunTest, CarriesItsShadingPictureInTheOldFormat) {
    session();
    HINSTANCE module = LoadLibrary("SPHERES.SAV");
    // In 16-bit Windows a LoadLibrary result below 32 is an error code, not a handle.
    ASSERT_GE(module.value(), 32);
    HRSRC found = FindResource(module, "SPHERE", RT_BITMAP);
    ASSERT_TRUE(found);
    HGLOBAL loaded = LoadResource(module, found);
    const BYTE* dib = static_cast<const BYTE*>(LockResource(loaded));
    ASSERT_NE(dib, nullptr);
    BITMAPCOREHEADER header;
    std::memcpy(&header, dib, sizeof header);
    EXPECT_EQ(header.bcSize, 12u);
    EXPECT_EQ(header.bcWidth, 208);
    EXPECT_EQ(header.bcHeight, 208);
    EXPECT_EQ(header.bcPlanes, 1);
    EXPECT_EQ(header.bcBitCount, 1);
    // Two three-byte palette entries follow the header, so a 0 bit is white and a 1 bit black.
    EXPECT_EQ((std::vector<int>(dib + 12, dib + 18)), (std::vector<int>{255, 255, 255, 0, 0, 0}));
    // A row of 208 bits takes 26 bytes, padded to 28 because DIB rows end on a four-byte boundary;
    // the whole resource is 5842 bytes.
    EXPECT_EQ(SizeofResource(module, found), 12u + 6u + 208u * 28u);
    UnlockResource(loaded);
    FreeResource(loaded);
    FreeLibrary(module);
}

}  // namespace
