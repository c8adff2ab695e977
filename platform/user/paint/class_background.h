// The default erasing of a window's background: its class brush over the client area, as far as
// the context given reaches (BeginPaint's keeps to the update area).
#pragma once

#include "user/window/window.h"
#include "win16/types.h"

namespace platform {

// TRUE when the class has a brush and the background was filled with it; FALSE leaves the
// erasing to the window's own painting.
LRESULT erase_with_class_brush(HWND hwnd, HDC dc, const Window& window);

}  // namespace platform
