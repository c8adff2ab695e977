/*
 * Decodes icons and bitmap resources straight from byte vectors, without a session or a screen.
 * Fixture files are read whole and then handed over intact, cut short or with directory bytes
 * overwritten; the intact ones must decode and the damaged ones must be refused. The choice among
 * several images is checked apart from this, on hand-made entries that carry only a size and a
 * depth.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "gdi/dib/packed_dib.h"
#include "gdi/icon/icon_directory.h"
#include "gdi/icon/icon_sources.h"

namespace platform::gdi {
namespace {

// A file that cannot be opened yields an empty vector and no error here. The bytes go through
// memcpy because char does not convert implicitly to std::byte.
std::vector<std::byte> fixture(const char* name) {
    std::ifstream in(std::string(GDI_TEST_FIXTURE_DIR) + "/" + name, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::byte> data(bytes.size());
    std::memcpy(data.data(), bytes.data(), bytes.size());
    return data;
}

// A .bmp file begins with a 14-byte file header that a bitmap resource lacks; what follows it is
// the packed DIB.
constexpr size_t bmp_file_header = 14;

TEST(IconDecodingTest, AWholeIconFileDecodesToItsBestImage) {
    std::vector<std::byte> file = fixture("app.ico");
    std::optional<IconPicture> picture = icon_from_ico_file(file, 8);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 32);
    EXPECT_EQ(picture->height, 32);
    EXPECT_EQ(picture->color_at(0, 31), (Rgb{0, 0, 255}));
    EXPECT_FALSE(picture->masked_at(15, 0));
    EXPECT_TRUE(picture->masked_at(16, 0));
    // Colour still counts where the mask keeps the screen, because it is XORed in: white inverts
    // the screen, black leaves it as it is.
    EXPECT_EQ(picture->color_at(16, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(picture->color_at(16, 1), (Rgb{0, 0, 0}));
}

TEST(IconDecodingTest, EveryTruncatedIconFileIsRefused) {
    std::vector<std::byte> file = fixture("app.ico");
    // The sizes run from 0 to one byte short of the file, so losing just the last byte must be
    // noticed too.
    for (size_t size = 0; size < file.size(); ++size) {
        std::vector<std::byte> cut(file.begin(), file.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(icon_from_ico_file(cut, 8)) << size << " bytes";
    }
}

TEST(IconDecodingTest, DirectoryEntriesPointingOutsideTheFileAreRefused) {
    std::vector<std::byte> file = fixture("white.ico");
    for (auto [offset, value] : std::vector<std::pair<size_t, uint8_t>>{
             {18, 0xFF},  // image offset past the end
             {14, 0xFF},  // image size past the end
             {2, 2},      // a cursor directory, not icons
             {4, 0},      // no images
         }) {
        std::vector<std::byte> bad = file;
        bad[offset] = std::byte{value};
        // Size and offset are multi-byte little-endian fields, so a second byte is set as well:
        // 0xFF 0xFF at the low end makes the value at least 65535.
        if (offset == 14 || offset == 18) {
            bad[offset + 1] = std::byte{0xFF};
        }
        EXPECT_FALSE(icon_from_ico_file(bad, 8)) << "byte " << offset;
    }
}

TEST(IconDecodingTest, EveryTruncatedBitmapResourceIsRefused) {
    std::vector<std::byte> file = fixture("c16.bmp");
    std::vector<std::byte> resource(file.begin() + bmp_file_header, file.end());
    // The whole resource must decode first, or the refusals below would prove nothing.
    ASSERT_TRUE(read_packed_dib(resource));
    for (size_t size = 0; size < resource.size(); ++size) {
        std::span<const std::byte> cut(resource.data(), size);
        EXPECT_FALSE(read_packed_dib(cut)) << size << " bytes";
    }
}

// The order of the entries matters, since the expected result is an index into them.
struct ChoiceCase {
    std::vector<IconImageEntry> entries;
    int screen_bits;
    size_t chosen;
};

TEST(IconDecodingTest, TheImageNearest32SquareInTheDeepestShownDepthIsChosen) {
    auto entry = [](int side, int bits) { return IconImageEntry{side, side, bits, 0, 0}; };
    // Among 32-square images of 1, 8 and 4 bits, an 8-bit screen takes index 1 and a 4-bit screen
    // index 2, as 8 bits is too deep for it. If all are too deep, as 8 and 24 are for 1 bit, the
    // shallower one wins. Sides 48 and 16 are both 16 away from 32 and index 0 is taken; of equal
    // entries the first is taken.
    for (const ChoiceCase& c : {
             ChoiceCase{{entry(16, 4), entry(32, 4)}, 8, 1},
             ChoiceCase{{entry(32, 1), entry(32, 8), entry(32, 4)}, 8, 1},
             ChoiceCase{{entry(32, 1), entry(32, 8), entry(32, 4)}, 4, 2},
             ChoiceCase{{entry(32, 8), entry(32, 24)}, 1, 0},
             ChoiceCase{{entry(48, 8), entry(16, 8)}, 8, 0},
             ChoiceCase{{entry(32, 4), entry(32, 4)}, 8, 0},
         }) {
        EXPECT_EQ(best_icon_image(c.entries, c.screen_bits), c.chosen)
            << c.entries.size() << " images, screen " << c.screen_bits;
    }
}

}  // namespace
}  // namespace platform::gdi
