// The image velora_rc compiled from resource_fixtures/module.rc at build time, read back through
// ResourceDirectory: what the script declares is found, by number and by name, in the
// platform's 16-bit layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/resources/resource_directory.h"
#include "kernel/resources/resource_image_format.h"
#include "resource_test_bytes.h"

namespace platform {
namespace {

using testing::Bytes;

// Parses the compiled image afresh for each test and looks entries up by type and name. The tests
// compare whole byte sequences, so a field of the wrong width or an extra padding byte shows up as
// well as a wrong value.
class CompiledModule : public ::testing::Test {
  protected:
    CompiledModule() : directory_(*ResourceDirectory::parse(testing::fixture_image())) {}

    // Returns a copy of the entry's bytes. A missing resource is recorded as a failure and yields
    // an empty vector, so the calling test goes on to its comparison instead of following a null
    // pointer.
    std::vector<std::byte> data(const ResourceKey& type, const ResourceKey& name) const {
        const ResourceEntry* entry = directory_.find(type, name);
        if (entry == nullptr) {
            ADD_FAILURE() << "resource not found";
            return {};
        }
        return {entry->data.begin(), entry->data.end()};
    }

    ResourceDirectory directory_;
};

ResourceKey number(uint16_t value) {
    return ResourceKey(value);
}
// Goes through the text constructor of ResourceKey, so a spelling such as "#2" becomes the number
// 2 and not a name.
ResourceKey name(std::string_view value) {
    return ResourceKey(value);
}

// A type known by name has type number 0, as FISHDATA does here. Named resources still get an
// ordinal: DIALOGBOX is dialog 1 and UP is bitmap 1. String resources are blocks of 16 ids,
// numbered id / 16 + 1: id 317 lies in block 20 and id 20002 in block 1251.
TEST_F(CompiledModule, ListsEveryResourceInScriptOrderWithStringBlocksLast) {
    struct Seen {
        uint16_t type;
        std::string type_name;
        uint16_t ordinal;
        std::string name;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (const ResourceEntry& entry : directory_.entries()) {
        seen.push_back({entry.type_number, std::string(entry.type_name), entry.ordinal,
                        std::string(entry.name)});
    }
    const std::vector<Seen> expected = {
        {resource_type::dialog, "", 1, "DIALOGBOX"},
        {resource_type::dialog, "", 2, ""},
        {resource_type::bitmap, "", 1, "UP"},
        {resource_type::bitmap, "", 2, "SPHERE"},
        {resource_type::group_icon, "", 1, "NOICON"},
        {resource_type::icon, "", 1, ""},
        {resource_type::icon, "", 2, ""},
        {0, "FISHDATA", 1, "FISH3"},
        {resource_type::rcdata, "", 12, ""},
        {resource_type::string, "", 1, ""},
        {resource_type::string, "", 20, ""},
        {resource_type::string, "", 1251, ""},
    };
    EXPECT_EQ(seen, expected);
}

// Comparing entry pointers proves that each spelling reaches the same entry, not merely one with
// equal contents. "#1" matches through the ordinal, the others through the name.
TEST_F(CompiledModule, FindsANamedResourceByItsNumberAndByItsNameInAnyCase) {
    const ResourceEntry* by_number = directory_.find(number(resource_type::dialog), number(1));
    ASSERT_NE(by_number, nullptr);
    for (std::string_view spelling : {"DIALOGBOX", "dialogbox", "DialogBox", "#1"}) {
        EXPECT_EQ(directory_.find(number(resource_type::dialog), name(spelling)), by_number)
            << spelling;
    }
    EXPECT_EQ(directory_.find(name("#2"), name("dialogbox")), nullptr) << "#2 is the bitmap type";
    EXPECT_NE(directory_.find(name("#2"), name("up")), nullptr);
}

TEST_F(CompiledModule, ReportsResourcesItDoesNotHave) {
    EXPECT_EQ(directory_.find(number(resource_type::dialog), number(3)), nullptr);
    EXPECT_EQ(directory_.find(number(resource_type::dialog), name("LIST")), nullptr);
    // Names are looked up within one type: DIALOGBOX exists, but as a dialog.
    EXPECT_EQ(directory_.find(number(resource_type::bitmap), name("DIALOGBOX")), nullptr);
    EXPECT_EQ(directory_.find(number(resource_type::dialog), number(0)), nullptr);
    // Dialog 2 has no name, and an empty key must not match it.
    EXPECT_EQ(directory_.find(number(resource_type::dialog), name("")), nullptr);
}

// The header is style, item count, position and size, then menu, class and caption. Each control
// follows as position, size, id, style, class, text and a closing zero byte, with no alignment
// padding between them. A predefined class is one byte, such as 0x82 for static, while other
// classes are spelled out. Negative values are stored as 16-bit words: 0xFFFE is the x position -2
// and 0xFFFF the id -1.
TEST_F(CompiledModule, EncodesASaverDialogAsA16BitTemplate) {
    // clang-format off
    const auto expected = Bytes()
        .u32(0x80000080).u8(4).words({27, 26, 92, 92})  // WS_POPUP | DS_MODALFRAME, 4 items
        .u8(0).text("BorDlg").text("")                   // no menu, class, no caption
        // CTEXT: WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER
        .words({10, 9, 71, 10, 256}).u32(0x50020001).u8(0x82).text("Fade to black").u8(0)
        .words({28, 37, 39, 10, 3}).u32(0x50010003).text("BorCheck").text("Enabled").u8(0)
        // NOT WS_VISIBLE clears a bit of the default style
        .words({0xFFFE, 59, 100, 2, 0xFFFF}).u32(0x40000001).text("BorShade").text("").u8(0)
        // ICON without a size: SS_ICON, 0 x 0
        .words({48, 26, 0, 0, 0xFFFF}).u32(0x50000003).u8(0x82).text("I1").u8(0)
        .bytes();
    // clang-format on
    EXPECT_EQ(data(number(resource_type::dialog), name("DialogBox")), expected);
}

// DS_SETFONT (0x40) in the style is what announces the point size and face name after the caption;
// the dialog without that bit goes straight on to its controls. A byte 0xFF means that a 16-bit
// number follows in place of a text, as for menu 7 and for the control text 5. The class bytes are
// 0x80 button, 0x81 edit, 0x82 static, 0x83 list box and 0x85 combo box.
TEST_F(CompiledModule, EncodesStandardControlsWithTheirDefaultStyles) {
    // clang-format off
    const auto expected = Bytes()
        // the default style with WS_CAPTION for the caption and DS_SETFONT for FONT
        .u32(0x80C80040).u8(8).words({66, 21, 120, 112})
        .u8(0xFF).u16(7).text("").text("Solids").u16(8).text("Helv")  // MENU 7, no class
        .words({19, 43, 57, 8, 104}).u32(0x50020000).u8(0x82).text("Maximum speed:").u8(0)
        // EDITTEXT with ES_AUTOHSCROLL and WS_TABSTOP taken away
        .words({78, 41, 21, 12, 1000}).u32(0x50800080).u8(0x81).text("").u8(0)
        .words({41, 58, 43, 12, 1002}).u32(0x50010003).u8(0x80).text("Fast Spin").u8(0)
        .words({12, 92, 39, 14, 1}).u32(0x50010001).u8(0x80).text("Cool!").u8(0)
        .words({70, 92, 39, 14, 2}).u32(0x50010000).u8(0x80).text("Cancel").u8(0)
        // CONTROL with a numbered text and the predefined button class
        .words({0, 0, 8, 8, 1}).u32(0x5000000B).u8(0x80).u8(0xFF).u16(5).u8(0)
        .words({1, 2, 3, 4, 3}).u32(0x50A00003).u8(0x83).text("").u8(0)
        .words({1, 2, 3, 4, 4}).u32(0x50000003).u8(0x85).text("").u8(0)
        .bytes();
    // clang-format on
    EXPECT_EQ(data(number(resource_type::dialog), number(2)), expected);
}

TEST_F(CompiledModule, StoresBitmapsWithoutTheirFileHeader) {
    const auto up = data(number(resource_type::bitmap), name("up"));
    // A 40-byte info header, 16 palette entries of 4 bytes and 8 bytes of pixels make 112 bytes,
    // which leaves no room for the file header. The older core header tested below has palette
    // entries of 3 bytes, and its single row of 8 one-bit pixels fills one byte, padded to 4.
    ASSERT_EQ(up.size(), 40u + 16 * 4 + 8);
    EXPECT_EQ(std::to_integer<int>(up[0]), 40) << "info header first";
    EXPECT_EQ(std::to_integer<int>(up[up.size() - 4]), 0x45) << "pixels last";

    // clang-format off
    const auto sphere = Bytes()
        .u32(12).words({8, 1, 1, 1})            // core header: 8 x 1, 1 plane, 1 bit
        .u8(255).u8(255).u8(255).u8(0).u8(0).u8(0)  // white, black
        .u8(0xA5).u8(0).u8(0).u8(0)
        .bytes();
    // clang-format on
    EXPECT_EQ(data(number(resource_type::bitmap), name("SPHERE")), sphere);
}

TEST_F(CompiledModule, SplitsAnIconFileIntoImagesAndAGroupDirectory) {
    // Each image is a header, a palette, the colour rows and the mask rows, with rows padded to 4
    // bytes. For 16 x 16 at 4 bits that is 40 + 64 + 128 + 64 = 296 bytes, where a mask row of 2
    // bytes takes 4. At 1 bit it is 40 + 8 + 64 + 64 = 176.
    const uint32_t four_bit_size = 40 + 16 * 4 + 8 * 16 + 4 * 16;
    const uint32_t one_bit_size = 40 + 2 * 4 + 4 * 16 + 4 * 16;
    // clang-format off
    const auto expected = Bytes()
        .words({0, 1, 2})
        .u8(16).u8(16).u8(16).u8(0).words({1, 4}).u32(four_bit_size).u16(1)
        // planes and bit count left 0 in the file come from the image's own header
        .u8(16).u8(16).u8(2).u8(0).words({1, 1}).u32(one_bit_size).u16(2)
        .bytes();
    // clang-format on
    EXPECT_EQ(data(number(resource_type::group_icon), name("noicon")), expected);
    // The group entries end in the ordinals 1 and 2, which must lead to the separate icon
    // resources of the sizes they state.
    EXPECT_EQ(data(number(resource_type::icon), number(1)).size(), four_bit_size);
    EXPECT_EQ(data(number(resource_type::icon), number(2)).size(), one_bit_size);
}

// Inline numbers are stored as little-endian words or 32-bit values, and the text "ab" gets no
// terminating NUL.
TEST_F(CompiledModule, KeepsRawDataFromFilesAndInlineItems) {
    EXPECT_EQ(data(name("fishdata"), name("Fish3")), Bytes().u8(1).u8(2).u8(3).u8(0xFF).bytes());
    EXPECT_EQ(data(number(resource_type::rcdata), number(12)),
              Bytes().u16(1).u16(0xFFFF).u32(0x12345678).chars("ab").bytes());
}

}  // namespace
}  // namespace platform
