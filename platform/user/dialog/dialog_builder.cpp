/*
 * Builds a dialog in a fixed order, each step relying on the one before. The font comes first
 * because the dialog units are measured from it, and the units then size the window and its
 * controls. The window is created hidden and empty, placed, entered in the dialog table and filled
 * with controls; WM_INITDIALOG follows, and only then is it shown. Messages sent on the way can
 * destroy the dialog, so its table entry is looked up again rather than kept.
 */
#include "user/dialog/dialog_builder.h"

#include <algorithm>

#include "kernel/core/session.h"
#include "kernel/resources/module_resources.h"
#include "user/dialog/dialog_focus.h"
#include "user/dialog/dialog_table.h"
#include "user/dialog/dialog_units.h"
#include "user/window/system_metrics.h"
#include "user/window/window_manager.h"
#include "win16/gdi_caps.h"
#include "win16/gdi_dc.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_text.h"
#include "win16/input.h"
#include "win16/message.h"
#include "win16/resource.h"
#include "win16/window.h"

namespace platform {

namespace {

// The template's point size at the screen's pixels per inch, as a character height.
HFONT create_template_font(const DialogFontRequest& request) {
    HDC screen = GetDC(HWND());
    int pixels_per_inch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(HWND(), screen);
    // Negative, so CreateFont takes it as character height without internal leading. Adding 36,
    // half of 72, rounds to the nearest pixel: 8 points at 96 pixels per inch give -804 / 72,
    // which is -11.
    int height = -(request.point_size * pixels_per_inch + 36) / 72;
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                      request.face.c_str());
}

int16_t clamp_coordinate(int value, int size, int screen) {
    // At 640 pixels, a window 100 wide asked for at 600 goes to 540. One wider than the screen
    // goes to 0, since the lower limit is applied last and keeps the left or top edge in view.
    return static_cast<int16_t>(std::max(0, std::min(value, screen - size)));
}

// Sizes the window so that its client area has the template's size, and keeps a pop-up on the
// screen where it fits.
void place_dialog(const Window& window, POINT origin, int client_width, int client_height) {
    HWND hwnd = window.handle;
    DWORD style = window.style;
    RECT insets = nonclient_insets(style, window.modal_frame);
    int width = client_width + insets.left + insets.right;
    int height = client_height + insets.top + insets.bottom;
    int x = origin.x;
    int y = origin.y;
    if (!(style & WS_CHILD)) {
        x = clamp_coordinate(x, width, GetSystemMetrics(SM_CXSCREEN));
        y = clamp_coordinate(y, height, GetSystemMetrics(SM_CYSCREEN));
    }
    MoveWindow(hwnd, x, y, width, height, FALSE);
}

// Template coordinates of a pop-up are relative to the owner's client area unless DS_ABSALIGN;
// a child dialog's are its parent's client coordinates already.
POINT dialog_origin(const DialogTemplate& dialog, HWND owner, DialogBaseUnits units) {
    POINT origin{static_cast<int16_t>(horizontal_units_to_pixels(dialog.box.x, units)),
                 static_cast<int16_t>(vertical_units_to_pixels(dialog.box.y, units))};
    if (owner && !(dialog.style & (DS_ABSALIGN | WS_CHILD))) {
        ClientToScreen(owner, &origin);
    }
    return origin;
}

bool create_control(HWND hwnd, const DialogItemTemplate& item, const DialogRequest& request,
                    const DialogState& state) {
    const DialogBaseUnits units = state.units;
    // The pointer leads into the template's own item data, or is null when the item has none.
    void* creation_data =
        item.creation_data.empty() ? nullptr : const_cast<std::byte*>(item.creation_data.data());
    // WS_CHILD is forced on, so the menu argument is read as the control's id.
    HWND control = CreateWindow(item.window_class.c_str(), item.text.c_str(), item.style | WS_CHILD,
                                horizontal_units_to_pixels(item.box.x, units),
                                vertical_units_to_pixels(item.box.y, units),
                                horizontal_units_to_pixels(item.box.cx, units),
                                vertical_units_to_pixels(item.box.cy, units), hwnd, HMENU(item.id),
                                request.instance, creation_data);
    if (!control) {
        return false;
    }
    if (state.font) {
        SendMessage(control, WM_SETFONT, state.font.value(), FALSE);
    }
    return true;
}

}  // namespace

std::optional<DialogTemplate> find_dialog_template(HINSTANCE instance, LPCSTR name) {
    HRSRC found = FindResource(instance, name, RT_DIALOG);
    const ResourceEntry* entry =
        found ? Session::current().service<ModuleResources>().entry(instance, found) : nullptr;
    return entry ? read_dialog_template(entry->data) : std::nullopt;
}

HWND build_dialog(const DialogRequest& request, const DialogTemplate& dialog) {
    auto& windows = Session::current().service<WindowManager>();
    auto& table = Session::current().service<DialogTable>();
    // A child dialog keeps the given window as its parent; a pop-up is owned by that window's
    // top-level window.
    HWND owner = (dialog.style & WS_CHILD) ? request.owner : windows.top_level_of(request.owner);
    const char* class_name =
        dialog.window_class.empty() ? system_dialog_class : dialog.window_class.c_str();

    DialogState state;
    state.procedure = Session::current().service<ProcedureTable>().accept(
        reinterpret_cast<FARPROC>(request.procedure));
    state.modal = request.modal;
    state.font = dialog.font ? create_template_font(*dialog.font) : HFONT();
    // Without a template font the units come from the system font, and no WM_SETFONT is sent.
    state.units = base_units_of(state.font ? state.font : HFONT(GetStockObject(SYSTEM_FONT)));

    // Created without size, because the frame must be known before the client area can be fitted,
    // and without WS_VISIBLE, so that it does not appear half built.
    HWND hwnd = CreateWindow(class_name, dialog.caption.c_str(), dialog.style & ~WS_VISIBLE, 0, 0,
                             0, 0, owner, HMENU(), request.instance, nullptr);
    if (!hwnd) {
        // The state is not in the table yet, so the font has to be deleted here.
        if (state.font) {
            DeleteObject(state.font);
        }
        return HWND();
    }
    Window& window = *windows.find(hwnd);
    // Must be set before place_dialog(), which reads it for the frame's insets.
    window.modal_frame = (dialog.style & DS_MODALFRAME) != 0;
    place_dialog(window, dialog_origin(dialog, owner, state.units),
                 horizontal_units_to_pixels(dialog.box.cx, state.units),
                 vertical_units_to_pixels(dialog.box.cy, state.units));
    const DialogState& added = table.add(hwnd, state);
    if (added.font) {
        SendMessage(hwnd, WM_SETFONT, added.font.value(), FALSE);
    }
    for (const DialogItemTemplate& item : dialog.items) {
        // Creating the previous control may have run the dialog procedure, which can destroy the
        // dialog.
        const DialogState* current = table.find(hwnd);
        if (!current || !create_control(hwnd, item, request, *current)) {
            DestroyWindow(hwnd);
            return HWND();
        }
    }
    HWND first = GetNextDlgTabItem(hwnd, HWND(), FALSE);
    LRESULT focus_first = SendMessage(hwnd, WM_INITDIALOG, first.value(), request.init_param);
    DialogState* live = table.find(hwnd);
    if (!live) {
        return HWND();
    }
    // A zero result means that the procedure has set the focus itself. Otherwise the first tab
    // stop is recorded even while the dialog is inactive, so that restore_dialog_focus() can use
    // it on a later activation.
    if (focus_first && first) {
        live->saved_focus = first;
        if (GetActiveWindow() == hwnd) {
            move_focus_to(first);
        }
    }
    if (dialog.style & WS_VISIBLE) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
    }
    return hwnd;
}

}  // namespace platform
