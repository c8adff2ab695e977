// The keyboard and mouse buttons as the hardware has them now, ahead of the messages still
// queued (GetAsyncKeyState): whether a key is down, and whether it was pressed since the last
// time anyone asked about it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

class AsyncKeyState {
  public:
    void press(int virtual_key);
    void release(int virtual_key);
    // High bit: down now; low bit: pressed since the previous read of this key, which it clears.
    int16_t read(int virtual_key);

  private:
    static constexpr uint8_t down_bit = 0x80;
    static constexpr uint8_t pressed_bit = 0x01;
    static size_t index(int virtual_key) { return static_cast<size_t>(virtual_key) & 0xFF; }

    std::array<uint8_t, 256> keys_{};
};

}  // namespace platform
