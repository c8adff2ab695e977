/*
 * Checks the translation of SDL key codes into Windows virtual keys, with tables of pairs. Most
 * keys have one fixed result. The keypad's digit and decimal keys have two, chosen by a second
 * argument that says whether the key typed a digit, and is_keypad_digit_key tells which keys need
 * that argument.
 */
#include "display/sdl_keys.h"

#include <gtest/gtest.h>

#include "win16/input.h"
#include "win16/keyboard.h"

namespace platform::display {
namespace {

// SDL names letters by their lower-case character while virtual keys use the capital, so SDLK_a
// must become 'A'. The right shift key gives 0x10, the code that does not tell the sides apart.
TEST(SdlKeysTest, KeysMapToTheirVirtualKeys) {
    for (auto [key, expected] : std::vector<std::pair<SDL_Keycode, int>>{
             {SDLK_a, 'A'},
             {SDLK_z, 'Z'},
             {SDLK_0, '0'},
             {SDLK_9, '9'},
             {SDLK_F1, 0x70},
             {SDLK_F12, 0x7B},
             {SDLK_RETURN, 0x0D},
             {SDLK_ESCAPE, 0x1B},
             {SDLK_SPACE, 0x20},
             {SDLK_LEFT, 0x25},
             {SDLK_DOWN, 0x28},
             {SDLK_RSHIFT, 0x10},
             {SDLK_PERIOD, VK_OEM_PERIOD},
             {SDLK_COMMA, VK_OEM_COMMA},
             {SDLK_MINUS, VK_OEM_MINUS},
             {SDLK_SLASH, VK_OEM_2},
             {SDLK_SEMICOLON, VK_OEM_1},
             {SDLK_BACKSLASH, VK_OEM_5},
             {SDLK_QUOTE, VK_OEM_7},
             {SDLK_BACKQUOTE, VK_OEM_3},
             {SDLK_KP_DIVIDE, VK_DIVIDE},
             {SDLK_KP_MULTIPLY, VK_MULTIPLY},
             {SDLK_KP_MINUS, VK_SUBTRACT},
             {SDLK_KP_PLUS, VK_ADD},
         }) {
        EXPECT_EQ(virtual_key_of(key), expected) << key;
    }
    // A key without a counterpart in the mapping gives no value instead of a made-up code.
    EXPECT_FALSE(virtual_key_of(SDLK_VOLUMEUP));
}

TEST(SdlKeysTest, KeypadDigitsFollowWhatTheyTyped) {
    struct Case {
        SDL_Keycode key;
        int digit;       // typed with Num Lock on
        int navigation;  // with it off
        char character;
    };
    // SDL numbers keypad 0 after 9, not before 1, so 0 is worth a row beside 1 and 9.
    for (const Case& c : std::vector<Case>{{SDLK_KP_0, VK_NUMPAD0, VK_INSERT, '0'},
                                           {SDLK_KP_1, VK_NUMPAD0 + 1, 0x23, '1'},
                                           {SDLK_KP_5, VK_NUMPAD0 + 5, VK_CLEAR, '5'},
                                           {SDLK_KP_8, VK_NUMPAD0 + 8, 0x26, '8'},
                                           {SDLK_KP_9, VK_NUMPAD0 + 9, 0x21, '9'},
                                           {SDLK_KP_PERIOD, VK_DECIMAL, 0x2E, '.'}}) {
        EXPECT_TRUE(is_keypad_digit_key(c.key));
        EXPECT_EQ(virtual_key_of(c.key, true), c.digit) << c.character;
        EXPECT_EQ(virtual_key_of(c.key, false), c.navigation) << c.character;
        EXPECT_EQ(keypad_digit_character(c.key), c.character);
    }
    // Keypad minus gives VK_SUBTRACT whatever Num Lock says, so it is not one of these keys.
    EXPECT_FALSE(is_keypad_digit_key(SDLK_KP_MINUS));
}

}  // namespace
}  // namespace platform::display
