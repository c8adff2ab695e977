/*
 * Searches the window tree depth first from the desktop and stops at the first window of the task
 * that needs painting and passes the filter. Nothing is marked as painted here, so the same window
 * is found again until its update area and frame flag are cleared.
 */
#include "user/paint/paint_messages.h"

namespace platform {

namespace {

UINT paint_message_for(const Window& window) {
    return window.iconic() && window.window_class->icon ? WM_PAINTICON : WM_PAINT;
}

bool find_in(const WindowManager& windows, const Window& parent, TaskId task,
             const MessageFilter& filter, MSG& out) {
    for (HWND child : parent.children) {
        const Window& window = *windows.find(child);
        if (!window.visible()) {
            continue;
        }
        UINT message = paint_message_for(window);
        bool needs_paint = !window.update.empty() || window.frame_invalid;
        if (window.task == task && needs_paint && filter.accepts(window.handle, message)) {
            out = MSG();
            out.hwnd = window.handle;
            out.message = message;
            return true;
        }
        // Windows of other tasks are still searched for children, while a minimised window keeps
        // its descendants out.
        if (!window.iconic() && find_in(windows, window, task, filter, out)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool next_paint_message(const WindowManager& windows, TaskId task, const MessageFilter& filter,
                        MSG& out) {
    return find_in(windows, *windows.find(windows.desktop()), task, filter, out);
}

}  // namespace platform
