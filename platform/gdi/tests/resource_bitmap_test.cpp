/*
 * Loads bitmaps by name from the test module and checks their depth and their pixels on different
 * displays. One-bit bitmaps keep their single bit per pixel, while the others take on the depth of
 * the display. Lookups that must fail return a null handle and leave no bitmap object behind.
 */
#include "gdi/tests/resource_fixture.h"

namespace platform::gdi::testing {
namespace {

using Picture = std::vector<std::string>;

// The expected depth, bits, also selects the legend with which the pixels are read.
struct BitmapCase {
    PixelFormat display;
    const char* name;
    int bits;
    Picture expected;
};

class ResourceBitmapTest : public ResourceTest, public ::testing::WithParamInterface<BitmapCase> {};

TEST_P(ResourceBitmapTest, LoadBitmapConvertsToTheScreenAndKeepsOneBitMonochrome) {
    const BitmapCase& c = GetParam();
    // The display has to be set before loading, because LoadBitmap converts to its format.
    use_display({c.display, 64, 48, 96, 96});
    load_module();
    HBITMAP bitmap = LoadBitmap(module, c.name);
    ASSERT_TRUE(bitmap);
    BITMAP description{};
    ASSERT_GT(GetObject(bitmap, sizeof description, &description), 0);
    EXPECT_EQ(description.bmBitsPixel, c.bits);
    const Surface& surface = surface_of(bitmap);
    // The same colour is stored differently at each depth: white is 1 in a monochrome bitmap and
    // 15 in a 4-bit one, and 8-bit surfaces use the fixture's named values.
    std::map<uint32_t, char> legend =
        c.bits == 1   ? std::map<uint32_t, char>{{0, '#'}, {1, '.'}}
        : c.bits == 4 ? std::map<uint32_t, char>{{0, '#'}, {15, '.'}, {9, 'r'}, {12, 'b'}, {2, 'g'}}
                      : std::map<uint32_t, char>{
                            {black, '#'}, {white, '.'}, {red, 'r'}, {blue, 'b'}, {2, 'g'}};
    EXPECT_EQ(picture(surface, surface.bounds(), legend), c.expected);
    EXPECT_TRUE(DeleteObject(bitmap));
}

// "c16" and "C16" name the same resource, which shows that case is ignored.
INSTANTIATE_TEST_SUITE_P(
    Resources, ResourceBitmapTest,
    ::testing::Values(BitmapCase{PixelFormat::Color256, "MONO", 1, {"#.#.#.#.", "....####"}},
                      BitmapCase{PixelFormat::Color256, "c16", 8, {"#rb.", ".br#"}},
                      BitmapCase{PixelFormat::Color256, "C256", 8, {"br"}},
                      BitmapCase{PixelFormat::Color256, "C24", 8, {".g"}},
                      BitmapCase{PixelFormat::Color16, "C16", 4, {"#rb.", ".br#"}},
                      BitmapCase{PixelFormat::Color16, "MONO", 1, {"#.#.#.#.", "....####"}}));

class MissingBitmapTest : public ResourceTest {};

TEST_F(MissingBitmapTest, LoadBitmapFailsCleanlyWithoutSuchABitmap) {
    load_module();
    EXPECT_FALSE(LoadBitmap(module, "NOSUCH"));
    EXPECT_FALSE(LoadBitmap(module, "APP")) << "an icon is not a bitmap";
    EXPECT_FALSE(LoadBitmap(HINSTANCE(), "MONO"));
    EXPECT_FALSE(LoadBitmap(module, nullptr));
    // Counts the bitmap objects still alive, so a failed load that kept a half-made one would
    // show.
    EXPECT_EQ(gdi_objects().live_count(HandleType::Bitmap), 0u);
}

}  // namespace
}  // namespace platform::gdi::testing
