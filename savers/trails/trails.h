// What TRAILS' drawing and its erasing share: the rectangle ring and the routine that fills a
// rectangle in the module's own device context.
#pragma once

#include "saver.h"

enum { TRAILS_RING = 1000 };

// A ring slot: two corners, x0, y0, x1, y1; coordinate i is c[i], its partner c[(i + 2) % 4].
typedef struct TRAILSRECT {
    int16_t c[4];
} TRAILSRECT;

extern TRAILSRECT trails_ring[TRAILS_RING];
extern HDC trails_dc;

// The slot's rectangle with its corners in order: left, top, right, bottom.
RECT TrailsOrdered(const TRAILSRECT* slot);
// Fills the rectangle, right and bottom outside, with a solid brush of the colour.
void TrailsFill(const RECT* rect, COLORREF colour);
// Paints black exactly what of slot `slot` no newer rectangle of the ring covers.
void TrailsErase(int16_t slot, int16_t trail);
