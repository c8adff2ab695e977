// ResourceDirectory on images that are not what velora_rc writes: every malformed image is
// refused whole, and keys follow the platform's "#123" convention.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/resources/resource_directory.h"
#include "resource_test_bytes.h"

namespace platform {
namespace {

using testing::Bytes;

// One 20-byte record of the entry table, in file order. Offsets count from the start of the image,
// and a name offset of 0 means that there is no name. A type is given either by number or, with
// `type` 0, by the name at `type_name_offset`.
struct Entry {
    uint16_t type;
    uint16_t ordinal;
    uint32_t type_name_offset;
    uint32_t name_offset;
    uint32_t data_offset;
    uint32_t data_size;
};

// An image with the given entries followed by the extra bytes (names and data), whose offsets
// the entries give by hand.
std::vector<std::byte> image(const std::vector<Entry>& entries, const Bytes& tail) {
    Bytes bytes;
    // The header takes 8 bytes: the magic, version 1 and the entry count. The first record follows
    // directly, so the tail starts at 8 + 20 * entries.
    bytes.chars("VRSC").u16(1).u16(static_cast<uint16_t>(entries.size()));
    for (const Entry& e : entries) {
        bytes.words({e.type, e.ordinal})
            .u32(e.type_name_offset)
            .u32(e.name_offset)
            .u32(e.data_offset)
            .u32(e.data_size);
    }
    std::vector<std::byte> result = bytes.bytes();
    result.insert(result.end(), tail.bytes().begin(), tail.bytes().end());
    return result;
}

// With one entry the names and data start at offset 28.
constexpr uint32_t tail_start = 28;

// Names are a length byte followed by that many characters. The type name "Fish1" takes bytes 28
// to 33, the name "abc" 34 to 37, and the data "xy" starts at 38.
TEST(ResourceDirectory, ReadsAHandMadeImage) {
    const auto bytes = image({{0, 7, tail_start, tail_start + 6, tail_start + 10, 2}},
                             Bytes().u8(5).chars("Fish1").u8(3).chars("abc").chars("xy"));
    const auto directory = ResourceDirectory::parse(bytes);
    ASSERT_TRUE(directory.has_value());
    const ResourceEntry* entry = directory->find(ResourceKey("fISH1"), ResourceKey("ABC"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry, directory->find(ResourceKey("FISH1"), ResourceKey(7)));
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(entry->data.data()), 2), "xy");
}

// Each case breaks one rule. With one entry the tail covers offsets 28 to 35, so the image is 36
// bytes long: data at 32 with size 5 would end at 37, and a name at 36 has no length byte. A name
// at 35 takes the last 'a' of "data" as its length, 97. The offset 0xFFFFFFFF plus 2 wraps to 1 in
// 32 bits, so a bounds check on a wrapped sum would let it pass. With two entries the tail starts
// at 48.
TEST(ResourceDirectory, RefusesMalformedImages) {
    const Bytes tail = Bytes().u8(3).chars("ABC").chars("data");
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"wrong magic",
         [] {
             auto b = image({}, Bytes());
             b[0] = std::byte{'X'};
             return b;
         }()},
        {"unknown version",
         [] {
             auto b = image({}, Bytes());
             b[4] = std::byte{2};
             return b;
         }()},
        {"entry table past the end", Bytes().chars("VRSC").u16(1).u16(3).bytes()},
        {"data past the end", image({{10, 1, 0, 0, tail_start + 4, 5}}, tail)},
        {"data offset overflowing 32 bits", image({{10, 1, 0, 0, 0xFFFFFFFF, 2}}, tail)},
        {"name past the end", image({{10, 1, 0, tail_start + 8, tail_start, 1}}, tail)},
        {"name length past the end", image({{10, 1, 0, tail_start + 7, tail_start, 1}}, tail)},
        {"empty name",
         image({{10, 1, 0, tail_start + 4, tail_start, 1}}, Bytes().u8(3).chars("ABC").u8(0))},
        {"ordinal 0", image({{10, 0, 0, 0, tail_start, 1}}, tail)},
        {"type with neither number nor name", image({{0, 1, 0, 0, tail_start, 1}}, tail)},
        {"type with both number and name", image({{10, 1, tail_start, 0, tail_start, 1}}, tail)},
        {"two entries with one ordinal", image({{10, 1, 0, 0, 48, 1}, {10, 1, 0, 0, 48, 1}}, tail)},
        {"two entries with one name in different case",
         image({{10, 1, 0, 48, 56, 1}, {10, 2, 0, 52, 56, 1}},
               Bytes().u8(3).chars("ABC").u8(3).chars("abc").chars("data"))},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ResourceDirectory::parse(c.bytes).has_value()) << c.what;
    }
}

TEST(ResourceDirectory, RefusesTheCompiledImageCutShortAnywhere) {
    const auto full = testing::fixture_image();
    // The whole image must parse first, or the refusals below would prove nothing about the cut.
    ASSERT_TRUE(ResourceDirectory::parse(full).has_value());
    for (size_t length = 0; length < full.size(); ++length) {
        // A copy of exactly that length, so the sanitizer build sees any read past it.
        const std::vector<std::byte> cut(full.begin(),
                                         full.begin() + static_cast<ptrdiff_t>(length));
        EXPECT_FALSE(ResourceDirectory::parse(cut).has_value()) << "length " << length;
    }
}

// Text counts as a number only when '#' is followed by nothing but digits and the value fits 16
// bits: "#65535" does, "#65536" does not. Anything else stays a name.
TEST(ResourceKey, ReadsHashNumbersAsNumbers) {
    struct Case {
        std::string_view text;
        std::optional<uint16_t> number;
    };
    const Case cases[] = {
        {"#123", 123},         {"#0", 0},
        {"#65535", 65535},     {"#65536", std::nullopt},
        {"#", std::nullopt},   {"#12a", std::nullopt},
        {"#-1", std::nullopt}, {"123", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResourceKey(c.text).number(), c.number) << c.text;
    }
    // A text that failed as a number is still compared as a name, in any case, while a number key
    // matches no name, not even its own digits.
    EXPECT_TRUE(ResourceKey("#12a").names("#12A"));
    EXPECT_FALSE(ResourceKey(5).names("5"));
}

}  // namespace
}  // namespace platform
