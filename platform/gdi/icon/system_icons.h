// The pictures of the system icons that LoadIcon(0, IDI_…) gives, drawn here: 32 × 32, a white
// window with a navy caption for the application, and a disc with a sign for the others (white
// X on red for the hand, black "?" on white, black "!" on yellow, blue "i" on white).
#pragma once

#include <cstdint>
#include <optional>

#include "gdi/icon/icon_picture.h"

namespace platform::gdi {

// The numbers behind the IDI_* names.
enum SystemIcon : uint16_t {
    application_icon = 32512,
    hand_icon,
    question_icon,
    exclamation_icon,
    asterisk_icon,
};

// Nothing for a number that names no system icon.
std::optional<IconPicture> draw_system_icon(uint16_t id);

}  // namespace platform::gdi
