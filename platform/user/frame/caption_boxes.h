// The boxes along a caption: the system box (a bar, for the system menu) and the minimise,
// maximise and restore boxes (raised faces with arrows).
#pragma once

#include "win16/gdi_types.h"
#include "win16/geometry.h"

namespace platform {

enum class SizeBox { Minimize, Maximize, Restore };

void paint_system_box(HDC dc, const RECT& box);
void paint_size_box(HDC dc, const RECT& box, SizeBox kind);

}  // namespace platform
