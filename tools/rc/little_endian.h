// Little-endian numbers in byte buffers: the byte order of every resource format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace rc {

// Callers check that offset + 2 (or + 4) lies within the bytes.
inline uint16_t read_u16(std::span<const std::byte> bytes, size_t offset) {
    // The low byte comes first: bytes 34 12 (hex) read as 0x1234.
    return static_cast<uint16_t>(std::to_integer<unsigned>(bytes[offset]) |
                                 std::to_integer<unsigned>(bytes[offset + 1]) << 8);
}
inline uint32_t read_u32(std::span<const std::byte> bytes, size_t offset) {
    // The upper half is widened before the shift; as a uint16_t it would promote to int, and the
    // shift could reach the sign bit.
    return read_u16(bytes, offset) | static_cast<uint32_t>(read_u16(bytes, offset + 2)) << 16;
}

// Appends values to a growing buffer. The wider writers go through the narrower ones, low half
// first, so u32(0x11223344) stores 44 33 22 11.
class ByteWriter {
  public:
    void u8(uint8_t value) { bytes_.push_back(static_cast<std::byte>(value)); }
    void u16(uint16_t value) {
        u8(static_cast<uint8_t>(value));
        u8(static_cast<uint8_t>(value >> 8));
    }
    void u32(uint32_t value) {
        u16(static_cast<uint16_t>(value));
        u16(static_cast<uint16_t>(value >> 16));
    }
    void bytes(std::span<const std::byte> data) {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    void chars(std::string_view text) {
        for (char c : text) {
            u8(static_cast<uint8_t>(c));
        }
    }
    // Overwrites four bytes already written, for a value known only later. The caller must make
    // sure that offset + 4 does not exceed size(), as the buffer is not extended.
    void patch_u32(size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes_[offset + static_cast<size_t>(i)] = static_cast<std::byte>(value >> (8 * i));
        }
    }
    size_t size() const { return bytes_.size(); }
    // Moves the buffer out, so this belongs at the end of writing.
    std::vector<std::byte> take() { return std::move(bytes_); }

  private:
    std::vector<std::byte> bytes_;
};

}  // namespace rc
