/*
 * Draws pseudo-random numbers from one shared seed, so equal seeds repeat the same sequence.
 */
#include "saver_random.h"

static uint32_t saver_seed;

void SaverSeed(uint32_t seed) {
    saver_seed = seed;
}

uint32_t SaverCurrentSeed(void) {
    return saver_seed;
}

int16_t SaverRand(void) {
    saver_seed = saver_seed * 214013u + 2531011u;
    return (int16_t)((saver_seed >> 16) & 0x7FFF);
}

int16_t SaverRandomBelow(int16_t n) {
    // A draw of 16384 with n 10 gives 5.
    int32_t product = (int32_t)SaverRand() * n;
    return (int16_t)(product >> 15);
}
