// The control statements of a dialog: which window class each makes, which arguments it takes
// and the style it starts from before the script's own style list is applied.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "token.h"

namespace rc {

enum class ControlForm {
    Text,     // KIND "text", id, x, y, cx, cy [, style]
    NoText,   // KIND id, x, y, cx, cy [, style]
    Icon,     // ICON name, id, x, y [, cx, cy [, style]]
    Generic,  // CONTROL "text", id, class, style, x, y, cx, cy
};

struct ControlKind {
    std::string_view keyword;
    ControlForm form;
    uint8_t window_class;  // a predefined class; CONTROL names its own
    uint32_t default_style;
};

const ControlKind* find_control_kind(const Token& keyword);

// The byte that stands for a predefined class name ("button", "edit" ...) in a template.
std::optional<uint8_t> predefined_class(std::string_view class_name);

}  // namespace rc
