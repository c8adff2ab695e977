#pragma once

#include <stdint.h>

// 16.16 fixed-point numbers: signed 32 bits, 16 of them fraction.
typedef int32_t FIXED;

enum {
    FIXED_ONE = 0x10000,
    FIXED_QUARTER_TURN = 0x4000,  // FixedSin's angles: 65536 to the full turn
};

// a * b, rounded to nearest with halves away from zero; saturates to 0x7FFFFFFF (signs agree) or
// 0x80000000 (signs differ) when the magnitude needs more than 31 bits.
FIXED FixedMul(FIXED a, FIXED b);

// a / b with the same rounding and saturation; a zero divisor saturates by the sign of a.
FIXED FixedDiv(FIXED a, FIXED b);

// The sine of t / 65536 of a full turn, within 0.0001.
FIXED FixedSin(FIXED t);
