// A dialog as the script describes it, and its encoding as a 16-bit dialog template:
//   DLGTEMPLATE      u32 style, u8 item count, i16 x, y, cx, cy, menu, class, caption
//                    [u16 point size, face name when the style has DS_SETFONT]
//   DLGITEMTEMPLATE  i16 x, y, cx, cy, u16 id, u32 style, class, text, u8 extra byte count
// Strings are NUL-terminated. A menu or a control's text given by number is 0xFF and a u16;
// no menu is a single 0. A predefined control class is one byte (0x80 button ... 0x85 combo box).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "resource.h"

namespace rc {

namespace control_class {
inline constexpr uint8_t button = 0x80;
inline constexpr uint8_t edit = 0x81;
inline constexpr uint8_t static_text = 0x82;
inline constexpr uint8_t list_box = 0x83;
inline constexpr uint8_t scroll_bar = 0x84;
inline constexpr uint8_t combo_box = 0x85;
}  // namespace control_class

struct DialogControl {
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint16_t id = 0;
    uint32_t style = 0;
    std::variant<uint8_t, std::string> window_class;
    std::variant<uint16_t, std::string> text;
};

struct DialogFont {
    uint16_t point_size = 0;
    std::string face;
};

struct DialogTemplate {
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::optional<ResourceId> menu;
    std::string window_class;
    std::string caption;
    std::optional<DialogFont> font;  // written when present; the parser keeps DS_SETFONT in step
    std::vector<DialogControl> controls;
};

inline constexpr size_t max_dialog_controls = 255;

std::vector<std::byte> encode_dialog(const DialogTemplate& dialog);

}  // namespace rc
