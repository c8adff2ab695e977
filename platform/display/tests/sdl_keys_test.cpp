#include "display/sdl_keys.h"

#include <gtest/gtest.h>

namespace platform::display {
namespace {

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
         }) {
        EXPECT_EQ(virtual_key_of(key), expected) << key;
    }
    EXPECT_FALSE(virtual_key_of(SDLK_VOLUMEUP));
}

}  // namespace
}  // namespace platform::display
