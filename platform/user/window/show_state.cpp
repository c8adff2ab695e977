/*
 * Carries out the ShowWindow commands. A table splits each command into visibility, placement and
 * activation. show_window first updates the minimised or maximised state, then sends WM_SHOWWINDOW
 * if the visibility changes, then hands the rectangle and show flag to change_window_pos, and
 * settles activation last. Window procedures run along the way and may destroy the window, so the
 * handle is looked up again after messages have been sent.
 */
#include "user/window/show_state.h"

#include <algorithm>
#include <array>
#include <optional>

#include "kernel/core/session.h"
#include "user/input/input_focus.h"
#include "user/message/message_system.h"
#include "user/window/system_metrics.h"
#include "user/window/window_geometry.h"
#include "user/window/window_position.h"
#include "win16/message.h"

namespace platform {

namespace {

// Keep leaves a minimised or maximised window as it is, while Normal brings it back to its normal
// rectangle.
enum class Placement : uint8_t { Keep, Normal, Minimized, Maximized };
// What the command does to activation: take it, leave it, or hand it to the next window.
enum class Activation : uint8_t { Take, Leave, PassOn };

struct ShowCommand {
    int command;
    bool visible;
    Placement placement;
    Activation activation;
};

// Commands with the same placement can differ in activation: SW_SHOWMINIMIZED takes it,
// SW_MINIMIZE passes it on and SW_SHOWMINNOACTIVE leaves it alone. A command not listed here makes
// show_window return false.
constexpr std::array<ShowCommand, 10> show_commands{{
    {SW_HIDE, false, Placement::Keep, Activation::PassOn},
    {SW_SHOWNORMAL, true, Placement::Normal, Activation::Take},
    {SW_SHOWMINIMIZED, true, Placement::Minimized, Activation::Take},
    {SW_SHOWMAXIMIZED, true, Placement::Maximized, Activation::Take},
    {SW_SHOWNOACTIVATE, true, Placement::Normal, Activation::Leave},
    {SW_SHOW, true, Placement::Keep, Activation::Take},
    {SW_MINIMIZE, true, Placement::Minimized, Activation::PassOn},
    {SW_SHOWMINNOACTIVE, true, Placement::Minimized, Activation::Leave},
    {SW_SHOWNA, true, Placement::Keep, Activation::Leave},
    {SW_RESTORE, true, Placement::Normal, Activation::Take},
}};

// Only top-level windows are activated; a child keeps whatever its top-level window has.
void apply_activation(Session& session, HWND hwnd, Activation activation) {
    // Looked up afresh, because the window may have been destroyed during the position change.
    const Window* window = session.service<WindowManager>().find(hwnd);
    if (!window || window->is_child()) {
        return;
    }
    InputFocus& focus = session.service<InputFocus>();
    // Activation is passed on only if this window holds it; hiding or minimising a background
    // window must not disturb the active one.
    if (activation == Activation::Take) {
        focus.activate(hwnd);
    } else if (activation == Activation::PassOn && focus.active() == hwnd) {
        focus.activate_next(hwnd);
    }
}

RECT icon_rect_at(POINT corner) {
    return {corner.x, corner.y, static_cast<int16_t>(corner.x + system_metric(SM_CXICON)),
            static_cast<int16_t>(corner.y + system_metric(SM_CYICON))};
}

// The first icon slot along the bottom of the parent that no minimised sibling occupies.
POINT free_icon_slot(const WindowManager& windows, const Window& window) {
    // The parent must exist; show_window turns the desktop away before this is reached.
    const Window& parent = *windows.find(window.parent);
    int spacing_x = system_metric(SM_CXICONSPACING);
    int spacing_y = system_metric(SM_CYICONSPACING);
    // Centres the icon vertically in the bottom row. With a client bottom of 480, a spacing of 72
    // and an icon height of 32 this gives 480 - 72 + 20 = 428.
    auto y = static_cast<int16_t>(client_area(parent).bottom - spacing_y +
                                  (spacing_y - system_metric(SM_CYICON)) / 2);
    // Ends because there are finitely many siblings and each can hold only one slot. With a
    // spacing of 72 and an icon width of 32 the slots start at 20, 92, 164 and so on.
    for (int slot = 0;; ++slot) {
        auto x =
            static_cast<int16_t>(slot * spacing_x + (spacing_x - system_metric(SM_CXICON)) / 2);
        bool taken = std::ranges::any_of(parent.children, [&](HWND sibling) {
            const Window& other = *windows.find(sibling);
            // The window itself is left out because it already carries WS_MINIMIZE here. Only an
            // icon at exactly the slot's corner occupies it.
            return other.handle != window.handle && other.iconic() && other.rect.left == x &&
                   other.rect.top == y;
        });
        if (!taken) {
            return {x, y};
        }
    }
}

RECT maximized_rect(const WindowManager& windows, const Window& window) {
    RECT area = client_area(*windows.find(window.parent));
    RECT insets = nonclient_insets(window.style, window.modal_frame);
    // Reaches past the parent's client area by the right inset on both sides and the bottom inset
    // above and below. For an area of 640 by 480 and insets of 4 the result is -4, -4, 644, 484.
    return {static_cast<int16_t>(-insets.right), static_cast<int16_t>(-insets.bottom),
            static_cast<int16_t>(area.right + insets.right),
            static_cast<int16_t>(area.bottom + insets.bottom)};
}

// Puts the window into the placement's state; the rectangle it then takes when the state changed.
std::optional<RECT> apply_placement(const WindowManager& windows, Window& window,
                                    Placement placement) {
    if (window.iconic() || window.zoomed()) {
        // The window is already in the wanted state, so there is no new rectangle; going from
        // minimised to maximised or back falls through to the change.
        if (placement == Placement::Keep ||
            (placement == Placement::Minimized && window.iconic()) ||
            (placement == Placement::Maximized && window.zoomed())) {
            return std::nullopt;
        }
    } else if (placement == Placement::Keep || placement == Placement::Normal) {
        return std::nullopt;
    }
    // Both bits are cleared first, so a window is never minimised and maximised at once.
    window.style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    switch (placement) {
        case Placement::Minimized:
            window.style |= WS_MINIMIZE;
            // The slot is chosen once and remembered, so later minimising returns the icon to the
            // same place.
            if (!window.icon_position) {
                window.icon_position = free_icon_slot(windows, window);
            }
            return icon_rect_at(*window.icon_position);
        case Placement::Maximized:
            window.style |= WS_MAXIMIZE;
            return maximized_rect(windows, window);
        default:
            // Only Normal gets here, since Keep has returned in both branches above.
            return window.normal_rect;
    }
}

}  // namespace

bool show_window(Session& session, HWND hwnd, int command) {
    WindowManager& windows = session.service<WindowManager>();
    Window* window = windows.find(hwnd);
    auto entry = std::ranges::find(show_commands, command, &ShowCommand::command);
    if (!window || hwnd == windows.desktop() || entry == show_commands.end()) {
        return false;
    }
    // This is the result of the call, so it must be read before anything changes.
    bool was_visible = window->visible();
    // Saved now for the case where only the visibility changes and no new rectangle results.
    RECT rect = window->rect;
    std::optional<RECT> placed = apply_placement(windows, *window, entry->placement);
    if (was_visible != entry->visible) {
        session.service<MessageSystem>().send(hwnd, WM_SHOWWINDOW, entry->visible ? 1 : 0, 0);
    }
    // The procedure may have destroyed the window while handling WM_SHOWWINDOW; from here on the
    // old window pointer is not used.
    if (!windows.find(hwnd)) {
        return was_visible;
    }
    if (placed || was_visible != entry->visible) {
        rect = placed.value_or(rect);
        WINDOWPOS pos;
        pos.hwnd = hwnd;
        pos.x = rect.left;
        pos.y = rect.top;
        pos.cx = static_cast<int16_t>(rect.right - rect.left);
        pos.cy = static_cast<int16_t>(rect.bottom - rect.top);
        // SWP_NOACTIVATE keeps the position change out of activation, which the command's table
        // entry decides below.
        pos.flags =
            SWP_NOZORDER | SWP_NOACTIVATE | (entry->visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        change_window_pos(session, pos, placed.has_value());
    }
    // Runs even when nothing moved or appeared: SW_SHOW on a visible window still activates it.
    apply_activation(session, hwnd, entry->activation);
    return was_visible;
}

}  // namespace platform
