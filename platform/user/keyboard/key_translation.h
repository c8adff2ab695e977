// Which character a key press types, given the layout and the key state at the time.
#pragma once

#include <optional>

#include "user/input/key_state.h"
#include "user/keyboard/keyboard_layout.h"

namespace platform {

// Caps Lock shifts letters only; Alt with a key types the key's own character (a system
// character); Ctrl with a letter types its control character.
std::optional<char> typed_character(const KeyboardLayout& layout, const KeyState& keys,
                                    BYTE virtual_key);

}  // namespace platform
