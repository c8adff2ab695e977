// The one table of screen, frame and caption sizes: GetSystemMetrics reports it and window
// geometry is computed from it, so the two always agree. The screen size is the display's.
#pragma once

#include "win16/geometry.h"
#include "win16/types.h"

namespace platform {

int system_metric(int index);  // 0 for an index the table does not have

// The frame a window is drawn with. A sizing frame wins over the rest; a dialog frame comes with
// WS_DLGFRAME alone or with a dialog's modal frame (DS_MODALFRAME, which keeps its caption).
enum class FrameKind { None, Thin, Dialog, Sizing };
FrameKind frame_kind(DWORD style, bool modal_frame);

// How far the frame and caption reach into a window of this style, on each side.
RECT nonclient_insets(DWORD style, bool modal_frame);

}  // namespace platform
