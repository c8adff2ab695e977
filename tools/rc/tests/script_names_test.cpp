// Resource names and numbers: names are stored in upper case and also get the lowest free
// number of their type, so one resource is reachable both ways.
#include <gtest/gtest.h>

#include "kernel/resources/resource_image_format.h"
#include "script_fixture.h"

namespace rc::testing {
namespace {

class ScriptNames : public ScriptTest {};

TEST_F(ScriptNames, NamedResourcesTakeTheLowestNumbersLeftFree) {
    const auto compiled = compile(
        "first RCDATA BEGIN 1 END\n"
        "1 RCDATA BEGIN 2 END\n"
        "Second RCDATA BEGIN 3 END\n"
        "3 RCDATA BEGIN 4 END\n"
        "third RCDATA BEGIN 5 END\n"
        "other 300 BEGIN 6 END\n"
        "mine MyType BEGIN 7 END\n");
    const auto directory = platform::ResourceDirectory::parse(compiled.image);
    ASSERT_TRUE(directory.has_value());
    struct Seen {
        uint16_t type;
        std::string type_name;
        uint16_t ordinal;
        std::string name;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (const auto& entry : directory->entries()) {
        seen.push_back({entry.type_number, std::string(entry.type_name), entry.ordinal,
                        std::string(entry.name)});
    }
    const uint16_t rcdata = platform::resource_type::rcdata;
    const std::vector<Seen> expected = {
        {rcdata, "", 2, "FIRST"}, {rcdata, "", 1, ""},      {rcdata, "", 4, "SECOND"},
        {rcdata, "", 3, ""},      {rcdata, "", 5, "THIRD"}, {300, "", 1, "OTHER"},
        {0, "MYTYPE", 1, "MINE"},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(ScriptNames, IconImagesAreNumberedAcrossTheWholeScript) {
    // The smallest icon file that holds one image: a directory and a 40-byte header.
    std::vector<std::byte> icon(6 + 16 + 40);
    const auto put = [&](size_t at, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            icon[at + static_cast<size_t>(i)] = static_cast<std::byte>(value >> (8 * i));
        }
    };
    put(2, 1, 2);       // icon file
    put(4, 1, 2);       // one image
    put(6 + 8, 40, 4);  // of 40 bytes
    put(6 + 12, 22, 4);
    put(22, 40, 4);
    write("a.ico", icon);
    const auto compiled = compile("A ICON \"a.ico\"\nB ICON \"a.ico\"\n");
    const auto directory = platform::ResourceDirectory::parse(compiled.image);
    ASSERT_TRUE(directory.has_value());
    using platform::ResourceKey;
    const auto* group_b =
        directory->find(ResourceKey(platform::resource_type::group_icon), ResourceKey("b"));
    ASSERT_NE(group_b, nullptr);
    ASSERT_EQ(group_b->data.size(), 6u + 14);
    EXPECT_EQ(std::to_integer<int>(group_b->data[6 + 12]), 2) << "B's image is icon 2";
    EXPECT_NE(directory->find(ResourceKey(platform::resource_type::icon), ResourceKey(2)), nullptr);
}

}  // namespace
}  // namespace rc::testing
