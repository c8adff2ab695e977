// A dialog as the script describes it, and its encoding as a 16-bit dialog template; the byte
// layout is described with its reader, platform/user/dialog/dialog_template.h.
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
