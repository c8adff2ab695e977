// Auto-raise: the shell's timer ticks and the hook's mouse movements decide when the top-level
// window under the resting cursor is activated.
#include "vellib.h"

static BOOL raise_enabled;
static int16_t raise_delay;
static BOOL raise_restores_icons;
static int16_t ticks_since_rest;

// The window itself, or the top-level window (or owner) its parents lead to.
static HWND TopOfFamily(HWND window) {
    for (HWND parent = GetParent(window); parent; parent = GetParent(window)) {
        window = parent;
    }
    return window;
}

// The desktop is never raised: a cursor over no program window finds nothing to activate.
static void RaiseWindowUnderCursor(void) {
    POINT cursor;
    GetCursorPos(&cursor);
    HWND under = WindowFromPoint(cursor);
    if (!under || under == vellib_desktop_window) {
        return;
    }
    HWND candidate = TopOfFamily(under);
    HWND active = GetActiveWindow();
    if (active && TopOfFamily(active) == candidate) {
        return;
    }
    if (raise_restores_icons && IsIconic(candidate)) {
        OpenIcon(candidate);
    }
    SetActiveWindow(candidate);
}

BOOL AUTORAISEPERMISION(HWND window) {
    return window && window == vellib_shell_window;
}

void OPTIONAUTORAISE(int16_t delay, BOOL restore_icons) {
    raise_delay = delay;
    raise_restores_icons = restore_icons;
    ticks_since_rest = 0;
}

void ENABLEAUTORAISE(HWND window, BOOL enable) {
    if (AUTORAISEPERMISION(window)) {
        raise_enabled = enable;
    }
}

void TICKAUTORAISE(HWND window) {
    if (!AUTORAISEPERMISION(window) || !raise_enabled) {
        return;
    }
    int16_t ticks = ticks_since_rest;
    ticks_since_rest = static_cast<int16_t>(ticks + 1);
    if (ticks < raise_delay) {
        return;
    }
    RaiseWindowUnderCursor();
    ticks_since_rest = 0;
}

void AutoRaiseMouseMoved(void) {
    ticks_since_rest = 0;
    if (raise_delay == 0) {
        TICKAUTORAISE(vellib_shell_window);
    }
}
