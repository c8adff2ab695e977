// The buttons a message-box style asks for, in the order the box shows them.
#pragma once

#include <span>
#include <string_view>

#include "win16/types.h"

namespace platform {

// Empty for a style whose button set is unknown.
std::span<const int> buttons_of(UINT style);
// The button Enter chooses: the one MB_DEFBUTTONn names, or the first when the box has fewer.
int default_button_of(UINT style);
std::string_view button_label(int id);

}  // namespace platform
