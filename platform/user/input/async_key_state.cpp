/*
 * Pressing sets two bits in the key's byte and releasing clears just one, so a tap that is already
 * over still shows in the next read.
 */
#include "user/input/async_key_state.h"

namespace platform {

void AsyncKeyState::press(int virtual_key) {
    keys_[index(virtual_key)] |= down_bit | pressed_bit;
}

void AsyncKeyState::release(int virtual_key) {
    keys_[index(virtual_key)] &= ~down_bit;
}

int16_t AsyncKeyState::read(int virtual_key) {
    uint8_t& key = keys_[index(virtual_key)];
    auto state = static_cast<int16_t>((key & down_bit ? 0x8000 : 0) | (key & pressed_bit ? 1 : 0));
    key &= ~pressed_bit;
    return state;
}

}  // namespace platform
