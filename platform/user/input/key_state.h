// The keyboard and mouse-button state as of the last input message retrieved: which keys are
// down, and which are toggled (each press flips a key's toggle, so Caps Lock reads as on after an
// odd number of presses).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

class KeyState {
  public:
    bool down(int virtual_key) const { return (keys_[index(virtual_key)] & down_bit) != 0; }
    bool toggled(int virtual_key) const { return (keys_[index(virtual_key)] & toggle_bit) != 0; }
    int16_t reported(int virtual_key) const;

    void press(int virtual_key);
    void release(int virtual_key);

  private:
    static constexpr uint8_t down_bit = 0x80;
    static constexpr uint8_t toggle_bit = 0x01;
    static size_t index(int virtual_key) { return static_cast<size_t>(virtual_key) & 0xFF; }

    std::array<uint8_t, 256> keys_{};
};

}  // namespace platform
