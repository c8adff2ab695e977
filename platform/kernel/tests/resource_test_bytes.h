// Byte strings for the resource tests: little-endian words, NUL-terminated texts, and hand-made
// resource images with chosen entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

extern "C" const unsigned char velora_module_resources[];
extern "C" const unsigned long velora_module_resources_size;

namespace platform::testing {

class Bytes {
  public:
    Bytes& u8(uint8_t value) {
        bytes_.push_back(static_cast<std::byte>(value));
        return *this;
    }
    Bytes& u16(uint16_t value) {
        return u8(static_cast<uint8_t>(value)).u8(static_cast<uint8_t>(value >> 8));
    }
    Bytes& u32(uint32_t value) {
        return u16(static_cast<uint16_t>(value)).u16(static_cast<uint16_t>(value >> 16));
    }
    Bytes& words(std::initializer_list<uint16_t> values) {
        for (uint16_t value : values) {
            u16(value);
        }
        return *this;
    }
    Bytes& chars(std::string_view text) {
        for (char c : text) {
            u8(static_cast<uint8_t>(c));
        }
        return *this;
    }
    Bytes& text(std::string_view text) { return chars(text).u8(0); }
    const std::vector<std::byte>& bytes() const { return bytes_; }

  private:
    std::vector<std::byte> bytes_;
};

// The image velora_rc compiled from resource_fixtures/module.rc for this test program.
inline std::span<const std::byte> fixture_image() {
    return {reinterpret_cast<const std::byte*>(velora_module_resources),
            static_cast<size_t>(velora_module_resources_size)};
}

}  // namespace platform::testing
