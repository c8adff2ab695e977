// Which virtual key an SDL key is, for feeding the window's keyboard into the system input queue.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <optional>

namespace platform::display {

// Letters and digits give their upper-case character; nothing for keys the layer has no
// virtual key for.
std::optional<int> virtual_key_of(SDL_Keycode key);

}  // namespace platform::display
