/*
 * Translates SDL key codes into virtual keys. Letters, digits and function keys are computed from
 * consecutive codes, the keypad's digits and point go through an index from 0 to 10, and the
 * remaining keys are looked up in a table.
 */
#include "display/sdl_keys.h"

#include <array>
#include <utility>

#include "win16/input.h"
#include "win16/keyboard.h"

namespace platform::display {

namespace {

// Left and right Shift, Ctrl and Alt share one virtual key each, as do Return and the keypad's
// Enter. The size must match the entries: a spare one would be a pair of zeros and match
// SDLK_UNKNOWN.
constexpr std::array<std::pair<SDL_Keycode, int>, 44> named_keys{{
    {SDLK_BACKSPACE, 0x08},
    {SDLK_TAB, 0x09},
    {SDLK_RETURN, 0x0D},
    {SDLK_LSHIFT, 0x10},
    {SDLK_RSHIFT, 0x10},
    {SDLK_LCTRL, 0x11},
    {SDLK_RCTRL, 0x11},
    {SDLK_LALT, 0x12},
    {SDLK_RALT, 0x12},
    {SDLK_PAUSE, 0x13},
    {SDLK_CAPSLOCK, 0x14},
    {SDLK_ESCAPE, 0x1B},
    {SDLK_SPACE, 0x20},
    {SDLK_PAGEUP, 0x21},
    {SDLK_PAGEDOWN, 0x22},
    {SDLK_END, 0x23},
    {SDLK_HOME, 0x24},
    {SDLK_LEFT, 0x25},
    {SDLK_UP, 0x26},
    {SDLK_RIGHT, 0x27},
    {SDLK_DOWN, 0x28},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, 0x2E},
    {SDLK_KP_ENTER, 0x0D},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_SCROLLLOCK, 0x91},
    {SDLK_PRINTSCREEN, 0x2C},
    {SDLK_APPLICATION, 0x5D},
    {SDLK_KP_CLEAR, VK_CLEAR},
}};

// Keypad 0 … 9 and its point with Num Lock off.
constexpr std::array<int, 11> keypad_navigation{
    VK_INSERT, 0x23, 0x28, 0x22, 0x25, VK_CLEAR, 0x27, 0x24, 0x26, 0x21, 0x2E,
};

// The key's place in keypad_navigation.
int keypad_index(SDL_Keycode key) {
    // SDL numbers the keypad 1 … 9 and then 0, so 0 does not fit the formula below.
    if (key == SDLK_KP_0) {
        return 0;
    }
    if (key == SDLK_KP_PERIOD) {
        return 10;
    }
    // SDLK_KP_7 gives 6 + 1 = 7. Callers check is_keypad_digit_key() first, as other keys give no
    // valid index.
    return int(key - SDLK_KP_1) + 1;
}

}  // namespace

bool is_keypad_digit_key(SDL_Keycode key) {
    return (key >= SDLK_KP_1 && key <= SDLK_KP_9) || key == SDLK_KP_0 || key == SDLK_KP_PERIOD;
}

char keypad_digit_character(SDL_Keycode key) {
    const int index = keypad_index(key);
    return index == 10 ? '.' : char('0' + index);
}

std::optional<int> virtual_key_of(SDL_Keycode key, bool keypad_types_digits) {
    // SDL codes letter keys by their lower-case character: SDLK_c gives 'A' + 2 = 'C'.
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + (key - SDLK_0);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return 0x70 + (key - SDLK_F1);
    }
    if (is_keypad_digit_key(key)) {
        const int index = keypad_index(key);
        if (!keypad_types_digits) {
            // Keypad 7 has index 7 and gives 0x24, the same as SDLK_HOME.
            return keypad_navigation[size_t(index)];
        }
        return index == 10 ? VK_DECIMAL : VK_NUMPAD0 + index;
    }
    for (auto [sdl, virtual_key] : named_keys) {
        if (sdl == key) {
            return virtual_key;
        }
    }
    return std::nullopt;
}

}  // namespace platform::display
