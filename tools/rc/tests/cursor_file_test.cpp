// Cursor files become a cursor group naming one RT_CURSOR image per picture, each image led by
// its hot spot; a file that would make a loader read past its end is refused.
#include <gtest/gtest.h>

#include "kernel/resources/resource_image_format.h"
#include "script_fixture.h"

namespace rc::testing {
namespace {

namespace type = platform::resource_type;

void put(std::vector<std::byte>& bytes, size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.at(at + static_cast<size_t>(i)) = static_cast<std::byte>(value >> (8 * i));
    }
}

// The reverse of put(): it starts at the highest byte and shifts, so the bytes 16, 0 read as 16.
// Indexing is unchecked, which is why the tests assert the size of the data before they read from
// it.
uint32_t get(std::span<const std::byte> bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | std::to_integer<uint32_t>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

// A one-image CUR, 8 x 8 monochrome with its hot spot at (3, 5): directory, 40-byte header,
// two colours, 8 picture rows and 8 mask rows of 4 bytes.
std::vector<std::byte> good_cursor() {
    std::vector<std::byte> file(6 + 16 + 40 + 8 + 64);
    // Type 2 marks a cursor file. In the entry at offset 6, the hot spot takes the places at 10
    // and 12, followed by the image's size, 112, and its start, 22.
    put(file, 2, 2, 2);
    put(file, 4, 1, 2);
    put(file, 6, 8, 1);
    put(file, 7, 8, 1);
    put(file, 10, 3, 2);
    put(file, 12, 5, 2);
    put(file, 14, 40 + 8 + 64, 4);
    put(file, 18, 22, 4);
    put(file, 22, 40, 4);
    put(file, 26, 8, 4);
    // The header's height is 16 because it counts the picture rows and the mask rows together.
    put(file, 30, 16, 4);
    put(file, 34, 1, 2);
    put(file, 36, 1, 2);
    return file;
}

class CursorFiles : public ScriptTest {};

TEST_F(CursorFiles, ACursorIsAGroupAndAnImageLedByItsHotSpot) {
    write("arrow.cur", good_cursor());
    const auto compiled = compile("POINTER CURSOR \"arrow.cur\"\n");
    const auto directory = platform::ResourceDirectory::parse(compiled.image);
    ASSERT_TRUE(directory.has_value());
    const platform::ResourceEntry* group = directory->find(
        platform::ResourceKey(type::group_cursor), platform::ResourceKey("POINTER"));
    ASSERT_NE(group, nullptr);
    // A 6-byte directory header and one 14-byte entry, whose last two bytes, at offset 18, hold
    // the ordinal of the image.
    ASSERT_EQ(group->data.size(), 6u + 14u);
    EXPECT_EQ(get(group->data, 2, 2), 2u) << "a cursor directory";
    EXPECT_EQ(get(group->data, 4, 2), 1u);
    EXPECT_EQ(get(group->data, 6, 2), 8u) << "width";
    EXPECT_EQ(get(group->data, 8, 2), 16u) << "height with the mask";
    EXPECT_EQ(get(group->data, 12, 2), 1u) << "bits per pixel";
    // The stored image is 4 bytes longer than in the file, as two 16-bit hot spot values are put
    // before it.
    EXPECT_EQ(get(group->data, 14, 4), 4u + 112u) << "hot spot and image";
    // Looking the image up by the ordinal from the group proves that the two resources belong
    // together, whatever number was given out.
    const auto ordinal = static_cast<uint16_t>(get(group->data, 18, 2));
    const platform::ResourceEntry* image =
        directory->find(platform::ResourceKey(type::cursor), platform::ResourceKey(ordinal));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->data.size(), 4u + 112u);
    EXPECT_EQ(get(image->data, 0, 2), 3u);
    EXPECT_EQ(get(image->data, 2, 2), 5u);
    EXPECT_EQ(get(image->data, 4, 4), 40u) << "the image's header follows";
}

// Uses one file twice, so only the numbering can tell the images apart. If both cursors used the
// same ordinal, ResourceSet::add would refuse the second image as a duplicate.
TEST_F(CursorFiles, TwoCursorsNumberTheirImagesApart) {
    write("arrow.cur", good_cursor());
    const auto compiled = compile("A CURSOR \"arrow.cur\"\nB CURSOR \"arrow.cur\"\n");
    const auto directory = platform::ResourceDirectory::parse(compiled.image);
    ASSERT_TRUE(directory.has_value());
    std::vector<uint16_t> images;
    for (const char* name : {"A", "B"}) {
        const platform::ResourceEntry* group =
            directory->find(platform::ResourceKey(type::group_cursor), platform::ResourceKey(name));
        ASSERT_NE(group, nullptr);
        images.push_back(static_cast<uint16_t>(get(group->data, 18, 2)));
    }
    EXPECT_NE(images[0], images[1]);
}

TEST_F(CursorFiles, RefusesFilesThatAreNotCursorsOrAreCutShort) {
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        int size;
        const char* message;
    };
    // Each case overwrites one field of a fresh file: type 1 is that of an icon, 4000 bytes from
    // offset 22 pass the end at 134, and 12 replaces the 40 in the image's header size.
    for (const Case& c :
         {Case{"an icon file", 2, 1, 2, "is not a CUR file"},
          Case{"no images", 4, 0, 2, "holds no images"},
          Case{"image past the end", 14, 4000, 4, "has image 1 outside the file"},
          Case{"no bitmap header", 22, 12, 4, "has image 1 without a bitmap header"}}) {
        std::vector<std::byte> file = good_cursor();
        put(file, c.at, c.value, c.size);
        write("arrow.cur", file);
        EXPECT_EQ(error_of("A CURSOR \"arrow.cur\"\n"),
                  std::string("test.rc:1: cursor file 'arrow.cur' ") + c.message)
            << c.what;
    }
}

}  // namespace
}  // namespace rc::testing
