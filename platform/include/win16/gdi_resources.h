// Bitmaps from a module's resources.
#pragma once

#include "win16/gdi_types.h"
#include "win16/module.h"

// The RT_BITMAP resource as a new bitmap owned by the calling task: a 1-bit picture stays
// monochrome (each colour of its table becoming the nearer of black and white), any other is
// converted to the screen's format by the nearest-colour rule. 0 when the resource is missing,
// truncated or in a format this layer does not read (compressed, say).
HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name);
