/*
 * Keeps a control object alive beyond its window: retire moves it from the live table to a holding
 * list, which leave empties when the outermost control procedure ends.
 */
#include "user/controls/control_states.h"

namespace platform {

void ControlStates::attach(HWND hwnd, std::unique_ptr<Control> control) {
    retire(hwnd);
    live_[hwnd.value()] = std::move(control);
}

Control* ControlStates::find(HWND hwnd) const {
    auto it = live_.find(hwnd.value());
    return it == live_.end() ? nullptr : it->second.get();
}

HWND ControlStates::window_bar(HWND owner, int bar) const {
    auto it = window_bars_.find({owner.value(), bar});
    return it == window_bars_.end() ? HWND() : it->second;
}

void ControlStates::retire(HWND hwnd) {
    // The handle may be a bar's owner or the bar itself, so both sides are compared.
    std::erase_if(window_bars_, [hwnd](const auto& entry) {
        return entry.first.first == hwnd.value() || entry.second == hwnd;
    });
    auto it = live_.find(hwnd.value());
    if (it != live_.end()) {
        retired_.push_back(std::move(it->second));
        live_.erase(it);
    }
}

void ControlStates::leave() {
    if (--depth_ == 0) {
        retired_.clear();
    }
}

}  // namespace platform
