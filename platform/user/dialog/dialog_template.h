// A DIALOG resource as the dialog manager reads it. The bytes are the 16-bit platform's template
// (tools/rc writes them), little-endian, strings NUL-terminated:
//
//   header  u32 style, u8 number of controls, i16 x, y, cx, cy,
//           menu: 0 for none, 0xFF and a u16 number, or a name;
//           class name ("" for the system dialog class); caption;
//           when the style has DS_SETFONT: u16 point size, face name
//   control i16 x, y, cx, cy, u16 id, u32 style,
//           class: one byte 0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x84 scroll
//           bar, 0x85 combo box, or a name;
//           text: 0xFF and a u16 number (an icon's resource number), or a string;
//           u8 size of the creation data, then that many bytes
//
// Coordinates are dialog units. Bytes after the last control are ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/types.h"

namespace platform {

struct DialogUnitRect {
    int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogItemTemplate {
    DialogUnitRect box;
    uint16_t id = 0;
    DWORD style = 0;
    std::string window_class;  // the predefined classes by their names ("button" …)
    std::string text;          // a numbered text as "#n", the way resource names are spelled
    std::vector<std::byte> creation_data;
};

struct DialogFontRequest {
    uint16_t point_size = 0;
    std::string face;
};

struct DialogTemplate {
    DWORD style = 0;
    DialogUnitRect box;
    std::string menu;  // "" for none, "#n" for a numbered menu
    std::string window_class;
    std::string caption;
    std::optional<DialogFontRequest> font;
    std::vector<DialogItemTemplate> items;
};

// nullopt when the bytes end early or name an unknown predefined class.
std::optional<DialogTemplate> read_dialog_template(std::span<const std::byte> bytes);

}  // namespace platform
