// StringTable over the compiled fixture's string table: strings by id, escapes as written, and
// absence told apart from any text.
#include <gtest/gtest.h>

#include "kernel/resources/resource_directory.h"
#include "kernel/resources/resource_image_format.h"
#include "kernel/resources/string_table.h"
#include "resource_test_bytes.h"

namespace platform {
namespace {

using testing::Bytes;

TEST(StringTable, FindsStringsByIdAndReportsMissingOnes) {
    const auto directory = ResourceDirectory::parse(testing::fixture_image());
    ASSERT_TRUE(directory.has_value());
    const StringTable strings(*directory);
    struct Case {
        uint16_t id;
        std::optional<std::string_view> text;
    };
    const Case cases[] = {
        {317, "Setup Application"},
        {318, "Copying %s\n"},
        {20002, "File not found: \"%s\"\t(\"2\")A"},
        {15, "last of block 1"},
        {316, std::nullopt},  // empty slot of a block that exists
        {319, std::nullopt},
        {0, std::nullopt},   // block 1 exists, slot 0 is empty
        {16, std::nullopt},  // block 2 does not exist
        {20032, std::nullopt},
        {65535, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strings.find(c.id), c.text) << "string " << c.id;
    }
}

TEST(StringTable, TreatsABlockTooShortForTheStringAsMissing) {
    // Block 1 of 2 bytes: slot 0 is "a", slot 1 claims 5 characters the block does not have.
    Bytes bytes;
    bytes.chars("VRSC").words({1, 1, resource_type::string, 1}).u32(0).u32(0).u32(28).u32(4);
    bytes.u8(1).chars("a").u8(5).chars("b");
    const auto directory = ResourceDirectory::parse(bytes.bytes());
    ASSERT_TRUE(directory.has_value());
    const StringTable strings(*directory);
    EXPECT_EQ(strings.find(0), "a");
    EXPECT_EQ(strings.find(1), std::nullopt);
    EXPECT_EQ(strings.find(2), std::nullopt);
}

}  // namespace
}  // namespace platform
