/*
 * Decodes the bytes of a dialog template into a DialogTemplate in one forward pass.
 * read_dialog_template reads the header and then calls read_item for each control, with both
 * sharing one TemplateReader that holds the position and a failure flag. Fields have no offsets of
 * their own, so the reads must stay in the order of the format.
 */
#include "user/dialog/dialog_template.h"

#include <array>
#include <string_view>

#include "win16/dialog.h"

namespace platform {

namespace {

constexpr uint8_t ordinal_marker = 0xFF;

// The order is part of the format: a class byte minus 0x80 is the index here, so 0x82 gives
// "static".
constexpr std::array<std::string_view, 6> predefined_classes = {"button",  "edit",      "static",
                                                                "listbox", "scrollbar", "combobox"};

// Reads forward through the template; every read past the end marks the reader failed and
// yields zeros, so the caller checks once at the end.
class TemplateReader {
  public:
    explicit TemplateReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    bool failed() const { return failed_; }
    void fail() { failed_ = true; }

    uint8_t u8() {
        if (at_ >= bytes_.size()) {
            failed_ = true;
            return 0;
        }
        return std::to_integer<uint8_t>(bytes_[at_++]);
    }
    uint8_t peek() const { return at_ < bytes_.size() ? std::to_integer<uint8_t>(bytes_[at_]) : 0; }
    uint16_t u16() {
        // Read in its own statement, because the operands of | have no fixed order of evaluation.
        // Bytes 0x34 0x12 give 0x1234.
        uint16_t low = u8();
        return static_cast<uint16_t>(low | u8() << 8);
    }
    uint32_t u32() {
        uint32_t low = u16();
        return low | static_cast<uint32_t>(u16()) << 16;
    }
    std::string string() {
        std::string text;
        while (!failed_) {
            char c = static_cast<char>(u8());
            // Also ends a string that is cut off, since a read past the end yields 0; the failure
            // flag tells the two apart.
            if (c == '\0') {
                break;
            }
            text.push_back(c);
        }
        return text;
    }
    // A number (0xFF and a u16) or a string; numbers come back as "#n".
    std::string name_or_number() {
        // Bytes 0xFF 0x05 0x00 give "#5". A lone 0 byte falls through to string(), which consumes
        // it and returns "".
        if (peek() == ordinal_marker) {
            u8();
            return "#" + std::to_string(u16());
        }
        return string();
    }
    DialogUnitRect rect() {
        DialogUnitRect box;
        box.x = static_cast<int16_t>(u16());
        box.y = static_cast<int16_t>(u16());
        box.cx = static_cast<int16_t>(u16());
        box.cy = static_cast<int16_t>(u16());
        return box;
    }
    std::vector<std::byte> take(size_t count) {
        // at_ never passes the size, so this subtraction cannot wrap.
        if (bytes_.size() - at_ < count) {
            failed_ = true;
            return {};
        }
        std::vector<std::byte> taken(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                                     bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + count));
        at_ += count;
        return taken;
    }

  private:
    std::span<const std::byte> bytes_;
    size_t at_ = 0;
    bool failed_ = false;
};

std::string control_class(TemplateReader& in) {
    // The high bit marks a predefined class, so a class name cannot begin with a byte of 0x80 or
    // above. 0x86 gives index 6, one past the table, and fails the whole template.
    if (in.peek() & 0x80) {
        size_t index = in.u8() - 0x80u;
        if (index >= predefined_classes.size()) {
            in.fail();
            return {};
        }
        return std::string(predefined_classes[index]);
    }
    return in.string();
}

DialogItemTemplate read_item(TemplateReader& in) {
    DialogItemTemplate item;
    item.box = in.rect();
    item.id = in.u16();
    item.style = in.u32();
    item.window_class = control_class(in);
    item.text = in.name_or_number();
    // The size byte is consumed before take() runs; a size of 0 gives empty data.
    item.creation_data = in.take(in.u8());
    return item;
}

}  // namespace

std::optional<DialogTemplate> read_dialog_template(std::span<const std::byte> bytes) {
    TemplateReader in(bytes);
    DialogTemplate dialog;
    dialog.style = in.u32();
    const uint8_t count = in.u8();
    dialog.box = in.rect();
    dialog.menu = in.name_or_number();
    dialog.window_class = in.string();
    dialog.caption = in.string();
    // Without the style bit these fields are absent and the first control follows the caption
    // directly.
    if (dialog.style & DS_SETFONT) {
        DialogFontRequest font;
        font.point_size = in.u16();
        font.face = in.string();
        dialog.font = font;
    }
    // Stopping at the first failure avoids adding up to 255 items made of zeros.
    for (int i = 0; i < count && !in.failed(); ++i) {
        dialog.items.push_back(read_item(in));
    }
    if (in.failed()) {
        return std::nullopt;
    }
    return dialog;
}

}  // namespace platform
