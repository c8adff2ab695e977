/*
 * The toggle flips on the change from up to down, so the repeated presses of a held key leave it
 * as it is.
 */
#include "user/input/key_state.h"

namespace platform {

int16_t KeyState::reported(int virtual_key) const {
    return static_cast<int16_t>((down(virtual_key) ? 0x8000 : 0) | (toggled(virtual_key) ? 1 : 0));
}

void KeyState::press(int virtual_key) {
    uint8_t& key = keys_[index(virtual_key)];
    if (!(key & down_bit)) {
        key ^= toggle_bit;
    }
    key |= down_bit;
}

void KeyState::release(int virtual_key) {
    keys_[index(virtual_key)] &= ~down_bit;
}

}  // namespace platform
