/*
 * Serialises a DialogTemplate field by field into one byte buffer: the fixed header, the menu,
 * class and caption, the optional font, then the controls in script order. There are no offsets or
 * padding, so a reader finds each field only by walking the ones before it, and the order of the
 * writes is the format.
 */
#include "dialog_template.h"

#include "little_endian.h"

namespace rc {

namespace {

constexpr uint8_t ordinal_marker = 0xFF;

void write_string(ByteWriter& out, std::string_view text) {
    out.chars(text);
    out.u8(0);
}

void write_rectangle(ByteWriter& out, int16_t x, int16_t y, int16_t cx, int16_t cy) {
    for (int16_t value : {x, y, cx, cy}) {
        out.u16(static_cast<uint16_t>(value));
    }
}

// The marker byte tells a number from text: ordinal 5 takes three bytes, 0xFF and then the u16,
// while text is its characters and a NUL.
void write_name_or_ordinal(ByteWriter& out, const std::variant<uint16_t, std::string>& value) {
    if (const auto* ordinal = std::get_if<uint16_t>(&value)) {
        out.u8(ordinal_marker);
        out.u16(*ordinal);
    } else {
        write_string(out, std::get<std::string>(value));
    }
}

void write_control(ByteWriter& out, const DialogControl& control) {
    write_rectangle(out, control.x, control.y, control.cx, control.cy);
    out.u16(control.id);
    out.u32(control.style);
    if (const auto* predefined = std::get_if<uint8_t>(&control.window_class)) {
        out.u8(*predefined);
    } else {
        write_string(out, std::get<std::string>(control.window_class));
    }
    write_name_or_ordinal(out, control.text);
    out.u8(0);  // no creation data
}

}  // namespace

std::vector<std::byte> encode_dialog(const DialogTemplate& dialog) {
    ByteWriter out;
    out.u32(dialog.style);
    // The cast keeps the count intact because the parser allows no more than max_dialog_controls.
    out.u8(static_cast<uint8_t>(dialog.controls.size()));
    write_rectangle(out, dialog.x, dialog.y, dialog.cx, dialog.cy);
    if (dialog.menu) {
        write_name_or_ordinal(out, *dialog.menu);
    } else {
        // A single 0 stands for no menu and has the same form as an empty string.
        out.u8(0);
    }
    write_string(out, dialog.window_class);
    write_string(out, dialog.caption);
    if (dialog.font) {
        out.u16(dialog.font->point_size);
        write_string(out, dialog.font->face);
    }
    for (const DialogControl& control : dialog.controls) {
        write_control(out, control);
    }
    return out.take();
}

}  // namespace rc
