// WM_PAINT is never queued: when a task has nothing else to retrieve, its first visible window
// with an update area or a frame waiting to be painted (parents before children, in Z order)
// yields one. A minimised window whose
// class has an icon asks for WM_PAINTICON instead.
#pragma once

#include "user/message/message_filter.h"
#include "user/window/window_manager.h"

namespace platform {

bool next_paint_message(const WindowManager& windows, TaskId task, const MessageFilter& filter,
                        MSG& out);

}  // namespace platform
