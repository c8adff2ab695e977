/*
 * Multiplies and divides on unsigned magnitudes in 64 bits and puts the sign back last, which
 * keeps rounding symmetrical about zero. The sine is built on that multiplication.
 */
#include "fixed_point.h"

static uint32_t Magnitude(FIXED value) {
    // Negating as unsigned gives INT32_MIN its magnitude 0x80000000, where a signed negation would
    // overflow.
    return value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
}

static FIXED Saturated(int negative) {
    return negative ? INT32_MIN : INT32_MAX;
}

static FIXED ApplySign(uint64_t magnitude, int negative) {
    if (magnitude > 0x7FFFFFFFu) {
        return Saturated(negative);
    }
    return negative ? -(FIXED)magnitude : (FIXED)magnitude;
}

FIXED FixedMul(FIXED a, FIXED b) {
    uint64_t product = (uint64_t)Magnitude(a) * Magnitude(b);
    return ApplySign((product + 0x8000u) >> 16, (a < 0) != (b < 0));
}

FIXED FixedDiv(FIXED a, FIXED b) {
    int negative = (a < 0) != (b < 0);
    uint32_t divisor = Magnitude(b);
    if (divisor == 0) {
        return Saturated(negative);
    }
    uint64_t dividend = (uint64_t)Magnitude(a) << 16;
    uint64_t quotient = dividend / divisor;
    if ((dividend % divisor) * 2 >= divisor) {
        ++quotient;
    }
    return ApplySign(quotient, negative);
}

// An odd polynomial in the angle over the quarter turn either side of 0.
FIXED FixedSin(FIXED t) {
    static const FIXED coefficients[] = {-5018418, 5347884, -2709368, 411775};
    FIXED angle = t & 0xFFFF;
    // Folds the turn into -0x4000 to 0x4000, where the polynomial holds: 0xE000 becomes -0x2000,
    // and 0x6000 becomes 0x2000.
    if (angle > 3 * FIXED_QUARTER_TURN) {
        angle -= 4 * FIXED_QUARTER_TURN;
    } else if (angle > FIXED_QUARTER_TURN) {
        angle = 2 * FIXED_QUARTER_TURN - angle;
    }
    FIXED square = FixedMul(angle, angle);
    FIXED sum = 2602479;
    // Nested evaluation from the highest power down; the last multiplication by the angle makes
    // the result odd.
    for (FIXED coefficient : coefficients) {
        sum = FixedMul(square, sum) + coefficient;
    }
    return FixedMul(angle, sum);
}
