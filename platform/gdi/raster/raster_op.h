// Binary (pen with destination) and ternary (pattern, source, destination) raster operations as
// truth tables applied bit by bit to pixel values.
#pragma once

#include <cstdint>

namespace platform::gdi {

// The draw modes R2_BLACK (1) … R2_WHITE (16): mode − 1 is a truth table indexed by pen·2 + dest.
inline uint32_t apply_rop2(int mode, uint32_t pen, uint32_t dest, uint32_t mask) {
    unsigned table = unsigned(mode - 1);
    uint32_t result = 0;
    result |= (table & 1) ? ~pen & ~dest : 0;
    result |= (table & 2) ? ~pen & dest : 0;
    result |= (table & 4) ? pen & ~dest : 0;
    result |= (table & 8) ? pen & dest : 0;
    return result & mask;
}

inline constexpr int rop2_copy = 13;  // R2_COPYPEN
inline constexpr int rop2_nop = 11;   // R2_NOP

// The code byte of a ternary raster operation: a truth table indexed by pattern·4 + source·2 +
// dest.
inline uint8_t rop3_code(uint32_t rop) {
    return uint8_t((rop >> 16) & 0xFF);
}
inline bool rop3_uses_source(uint8_t code) {
    return ((code >> 2) & 0x33) != (code & 0x33);
}
inline bool rop3_uses_pattern(uint8_t code) {
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}
inline constexpr uint8_t rop3_source_copy = 0xCC;

inline uint32_t apply_rop3(uint8_t code, uint32_t pattern, uint32_t source, uint32_t dest,
                           uint32_t mask) {
    uint32_t result = 0;
    for (unsigned index = 0; index < 8; ++index) {
        if (code & (1u << index)) {
            result |= ((index & 4) ? pattern : ~pattern) & ((index & 2) ? source : ~source) &
                      ((index & 1) ? dest : ~dest);
        }
    }
    return result & mask;
}

}  // namespace platform::gdi
