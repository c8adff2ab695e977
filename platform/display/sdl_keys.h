// Which virtual key an SDL key is, for feeding the window's keyboard into the system input queue.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <optional>

namespace platform::display {

// Letters and digits give their upper-case character, the punctuation keys of a US keyboard
// their VK_OEM_ keys; nothing for keys the layer has no virtual key for. The keypad's digits and
// its point are VK_NUMPAD0 … and VK_DECIMAL when they type digits (Num Lock on), otherwise the
// navigation keys printed below them.
std::optional<int> virtual_key_of(SDL_Keycode key, bool keypad_types_digits = false);

// True for the keypad keys whose meaning follows Num Lock.
bool is_keypad_digit_key(SDL_Keycode key);

// What such a key types when Num Lock is on.
char keypad_digit_character(SDL_Keycode key);

}  // namespace platform::display
