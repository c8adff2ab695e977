// One window: its class, owner task, procedure, place in the tree and on the screen, and data.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kernel/core/leak_report.h"
#include "user/paint/update_region.h"
#include "user/procedure/procedure_table.h"
#include "user/window/extra_bytes.h"
#include "user/window/window_class.h"
#include "win16/geometry.h"
#include "win16/window.h"

namespace platform {

struct Window {
    HWND handle;
    TaskId task = 0;  // 0: made on the driver thread, its procedure runs in the caller's context
    WindowClass* window_class = nullptr;
    ProcToken procedure = 0;
    DWORD style = 0;
    std::string text;
    HWND parent;  // the desktop for top-level windows; 0 only for the desktop itself
    HWND owner;
    HMENU menu;  // a child's id
    HINSTANCE instance;
    RECT rect;         // in the parent's client coordinates
    RECT normal_rect;  // where a minimised or maximised window goes back to
    std::optional<POINT> icon_position;
    ExtraBytes extra{0};
    std::vector<HWND> children;  // Z order, top first
    UpdateRegion update;
    bool frame_invalid = false;   // the frame and caption wait for WM_NCPAINT
    bool caption_active = false;  // as the last WM_NCACTIVATE that reached DefWindowProc said
    bool modal_frame = false;     // a dialog's DS_MODALFRAME: a dialog frame round the caption
    bool destroying = false;

    bool visible() const { return (style & WS_VISIBLE) != 0; }
    bool iconic() const { return (style & WS_MINIMIZE) != 0; }
    bool zoomed() const { return (style & WS_MAXIMIZE) != 0; }
    bool enabled() const { return (style & WS_DISABLED) == 0; }
    bool is_child() const { return (style & WS_CHILD) != 0; }
};

}  // namespace platform
