/*
 * Asks the layout for the exact shift state first, then retries without Alt when Ctrl is up, or
 * makes a control character from Ctrl and a letter.
 */
#include "user/keyboard/key_translation.h"

#include "win16/input.h"

namespace platform {

std::optional<char> typed_character(const KeyboardLayout& layout, const KeyState& keys,
                                    BYTE virtual_key) {
    bool letter = virtual_key >= 'A' && virtual_key <= 'Z';
    // Caps Lock inverts Shift for letters, so the two together cancel out.
    bool shift = keys.down(VK_SHIFT) != (letter && keys.toggled(VK_CAPITAL));
    BYTE state =
        static_cast<BYTE>((shift ? shift_flag : 0) | (keys.down(VK_CONTROL) ? ctrl_flag : 0) |
                          (keys.down(VK_MENU) ? alt_flag : 0));
    if (std::optional<char> typed = layout.character_for(virtual_key, state)) {
        return typed;
    }
    if ((state & alt_flag) && !(state & ctrl_flag)) {
        return layout.character_for(virtual_key, static_cast<BYTE>(state & ~alt_flag));
    }
    if (letter && (state & ctrl_flag) && !(state & alt_flag)) {
        // A gives 1 and Z gives 26.
        return static_cast<char>(virtual_key - 'A' + 1);
    }
    return std::nullopt;
}

}  // namespace platform
