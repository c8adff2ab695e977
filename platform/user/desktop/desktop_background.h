// The desktop's own painting: its background colour (COLOR_BACKGROUND) on whatever part of the
// screen no visible top-level window covers. The desktop runs no task of its own, so it paints
// at once when something uncovers it rather than waiting for a paint message.
#pragma once

#include "win16/geometry.h"

namespace platform {

class Session;

// `area` is in screen coordinates.
void paint_desktop_background(Session& session, const RECT& area);

}  // namespace platform
