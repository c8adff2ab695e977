#include "repeatable_trig.h"

#include <stdint.h>

// pi / 2 in three parts of 33 bits each: k times a part is exact for every quarter-turn count up
// to 2^20, so the reduction of a heading of any size a worm reaches loses no bits.
static const double HALF_PI_HIGH = 1.57079632673412561417e+00;
static const double HALF_PI_MIDDLE = 6.07710050630396597660e-11;
static const double HALF_PI_LOW = 2.02226624871116645580e-21;
static const double TWO_OVER_PI = 6.36619772367581382433e-01;

// Taylor series on the reduced angle (|x| <= pi / 4) to the term below one part in 2^53.
static double SinOfReduced(double x) {
    static const double terms[] = {
        -1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0,
        -1.0 / 5040.0,          1.0 / 120.0,        -1.0 / 6.0};
    double square = x * x;
    double sum = 1.0 / 355687428096000.0;
    for (double term : terms) {
        sum = sum * square + term;
    }
    return x + x * square * sum;
}

static double CosOfReduced(double x) {
    static const double terms[] = {
        -1.0 / 87178291200.0, 1.0 / 479001600.0, -1.0 / 3628800.0, 1.0 / 40320.0,
        -1.0 / 720.0,         1.0 / 24.0,        -1.0 / 2.0};
    double square = x * x;
    double sum = 1.0 / 20922789888000.0;
    for (double term : terms) {
        sum = sum * square + term;
    }
    return 1.0 + square * sum;
}

// The angle as k quarter turns and a remainder within an eighth of a turn either side of 0.
static double ReduceByQuarterTurns(double angle, int64_t* quarter_turns) {
    double turns = angle * TWO_OVER_PI;
    int64_t k = (int64_t)(turns + (turns >= 0.0 ? 0.5 : -0.5));
    double whole = (double)k;
    *quarter_turns = k;
    return ((angle - whole * HALF_PI_HIGH) - whole * HALF_PI_MIDDLE) - whole * HALF_PI_LOW;
}

double RepeatableSin(double angle) {
    int64_t k;
    double x = ReduceByQuarterTurns(angle, &k);
    switch (k & 3) {
        case 0:
            return SinOfReduced(x);
        case 1:
            return CosOfReduced(x);
        case 2:
            return -SinOfReduced(x);
        default:
            return -CosOfReduced(x);
    }
}

double RepeatableCos(double angle) {
    int64_t k;
    double x = ReduceByQuarterTurns(angle, &k);
    switch (k & 3) {
        case 0:
            return CosOfReduced(x);
        case 1:
            return -SinOfReduced(x);
        case 2:
            return -CosOfReduced(x);
        default:
            return SinOfReduced(x);
    }
}
