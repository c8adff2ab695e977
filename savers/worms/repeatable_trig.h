#pragma once

// Sine and cosine in double precision from additions and multiplications alone, so a worm's path
// comes out the same on every machine and with every C library: the reduction by quarter turns
// and the polynomials are fixed here instead of left to the system's mathematics library.
double RepeatableSin(double angle);
double RepeatableCos(double angle);
