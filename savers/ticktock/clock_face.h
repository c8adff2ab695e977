#pragma once

#include "win16.h"

// Drawing the clock into its image: dial units (origin at the centre, y upwards, the edge at
// radius 100) scaled to an image of (width + 4) x (height + 4) pixels.
typedef struct CLOCKPARTS {
    int16_t second_hand;
    int16_t minute_marks;
    int16_t hour_marks;
    int16_t face;
} CLOCKPARTS;

// Scales dial units for a clock of `width` x `height` pixels; both must be at least 1.
void ClockScale(int16_t width, int16_t height);

// Draws the current local time into `image`; `full` on a run's first frame draws the marks and
// forgets what was drawn before.
void ClockDrawFrame(HDC image, const CLOCKPARTS* parts, BOOL full);
