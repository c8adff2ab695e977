// Per-pixel access for tests and tools: the surface a context draws on or a bitmap holds, in
// device pixel values (Frame capture turns them into colours).
#pragma once

#include "gdi/surface/surface.h"
#include "win16/types.h"

namespace platform::gdi {

// Null for a handle that is not a live context or bitmap.
const Surface* surface_of(HDC hdc);
const Surface* surface_of(HBITMAP bitmap);

}  // namespace platform::gdi
