// Reading compiled dialog templates: every field of the resource compiler's output comes back,
// and bytes that end early or name an unknown predefined class are refused.
#include "user/dialog/dialog_template.h"
#include "dialog_fixture.h"

namespace platform::testing {
namespace {

class DialogTemplateTest : public DialogTest {
  protected:
    // Returns a copy of the raw resource, so the bytes stay valid after the resource is unlocked
    // and freed. `name` must be a dialog template in the module.
    std::vector<std::byte> template_bytes(LPCSTR name) {
        HRSRC found = FindResource(module(), name, RT_DIALOG);
        HGLOBAL loaded = LoadResource(module(), found);
        auto* bytes = static_cast<const std::byte*>(LockResource(loaded));
        std::vector<std::byte> copy(bytes, bytes + SizeofResource(module(), found));
        UnlockResource(loaded);
        FreeResource(loaded);
        return copy;
    }
};

TEST_F(DialogTemplateTest, ReadsEveryFieldTheCompilerWrote) {
    std::optional<DialogTemplate> dialog = read_dialog_template(template_bytes("DialogBox"));
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->style, WS_POPUP | WS_DLGFRAME | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(dialog->box.x, 10);
    EXPECT_EQ(dialog->box.cy, 90);
    EXPECT_EQ(dialog->window_class, "");
    ASSERT_TRUE(dialog->font.has_value());
    EXPECT_EQ(dialog->font->point_size, 8);
    EXPECT_EQ(dialog->font->face, "Helv");
    ASSERT_EQ(dialog->items.size(), 9u);
    // Items keep the order of the template: the label is item 0 and the name field item 1.
    const DialogItemTemplate& name = dialog->items[1];
    EXPECT_EQ(name.window_class, "TestEdit");
    EXPECT_EQ(name.id, IDC_NAME);
    EXPECT_EQ(name.style, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER);
    EXPECT_EQ(name.box.x, 36);
    EXPECT_EQ(name.box.cx, 60);
    // The script's id -1 is stored as an unsigned 16-bit number.
    EXPECT_EQ(dialog->items[5].id, 0xFFFF);
    // The ampersand that marks the mnemonic is still in the text, because the reader does not
    // interpret it.
    EXPECT_EQ(dialog->items[7].text, "&OK");

    // The second template covers the opposite choices: it has a caption and names no font, which
    // must come back as an empty optional and not as a font with empty fields.
    std::optional<DialogTemplate> plain = read_dialog_template(template_bytes(MAKEINTRESOURCE(2)));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->caption, "Plain");
    EXPECT_FALSE(plain->font.has_value());
}

TEST_F(DialogTemplateTest, EveryTruncatedCopyIsRefused) {
    std::vector<std::byte> bytes = template_bytes("DialogBox");
    // Lengths run from 0 to one byte short of the whole, so the cut falls inside every field once,
    // including the last byte. The full length is accepted in the test above. A failure prints the
    // length at which the reader accepted too little.
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(read_dialog_template(std::span(bytes).first(size)).has_value()) << size;
    }
}

TEST_F(DialogTemplateTest, PredefinedClassesAreNamedAndUnknownOnesRefused) {
    // One control of class byte `kind` with the text "x".
    auto one_control = [](uint8_t kind) {
        // Numbers are stored low byte first, so 1, 0 is the id 1 and the 0x80 of the style is its
        // highest byte. The 34 bytes hold the smallest template with one control, and only `kind`
        // differs between calls.
        std::vector<uint8_t> raw = {0,    0,   0, 0x80,              // WS_POPUP
                                    1,                               // one control
                                    0,    0,   0, 0,    0, 0, 0, 0,  // at 0, 0, size 0 × 0
                                    0,    0,   0,                    // no menu, class or caption
                                    0,    0,   0, 0,    0, 0, 0, 0,  // the control at 0, 0, 0 × 0
                                    1,    0,                         // id 1
                                    0,    0,   0, 0x40,              // WS_CHILD
                                    kind, 'x', 0,                    // class and text
                                    0};                              // no creation data
        std::vector<std::byte> bytes;
        // std::byte has no implicit conversion from integers, so the values are converted one at a
        // time.
        for (uint8_t value : raw) {
            bytes.push_back(std::byte{value});
        }
        return bytes;
    };
    std::optional<DialogTemplate> button = read_dialog_template(one_control(0x80));
    ASSERT_TRUE(button.has_value());
    // This is fatal on failure because the next lines index the first item.
    ASSERT_EQ(button->items.size(), 1u);
    EXPECT_EQ(button->items[0].window_class, "button");
    EXPECT_EQ(button->items[0].text, "x");
    EXPECT_EQ(read_dialog_template(one_control(0x85))->items[0].window_class, "combobox");
    // 0x85 is the last class byte with a name. The one after it must refuse the whole template,
    // not yield a control without a class.
    EXPECT_FALSE(read_dialog_template(one_control(0x86)).has_value());
}

}  // namespace
}  // namespace platform::testing
