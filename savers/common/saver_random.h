#pragma once

#include <stdint.h>

// The modules' random generator: one 32-bit seed, set from the tick count when a drawing run
// starts, stepped as seed * 214013 + 2531011.
void SaverSeed(uint32_t seed);

// The seed as it stands now (some modules test its low bits).
uint32_t SaverCurrentSeed(void);

// 0 to 32767: bits 16 to 30 of the next seed.
int16_t SaverRand(void);

// (SaverRand() * n) >> 15: 0 to n - 1 for n from 1 to 32767; for a negative n, n to 0 (the
// shift rounds down, so n itself comes out of the larger draws).
int16_t SaverRandomBelow(int16_t n);
