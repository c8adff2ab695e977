#include "user/dialog/dialog_navigation.h"

#include <algorithm>

#include "win16/window.h"

namespace platform {

namespace {

bool has_style(HWND control, DWORD bits) {
    return (static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & bits) != 0;
}

// By the control's own style bits: a dialog that is not shown yet still has a first control.
bool takes_focus(HWND control) {
    return has_style(control, WS_VISIBLE) && !has_style(control, WS_DISABLED);
}

// The first control after position `at` (before it when `previous`) that passes the test,
// wrapping around within [first, last) and ending with `at` itself; 0 when none passes.
template <typename Test>
HWND cycle(const std::vector<HWND>& controls, size_t first, size_t last, size_t at, bool previous,
           Test test) {
    const size_t count = last - first;
    for (size_t step = 1; step <= count; ++step) {
        size_t offset =
            previous ? (at - first + count - step % count) % count : (at - first + step) % count;
        HWND candidate = controls[first + offset];
        if (test(candidate)) {
            return candidate;
        }
    }
    return HWND();
}

}  // namespace

std::vector<HWND> dialog_controls(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
    }
    return controls;
}

HWND control_with_id(HWND dialog, int id) {
    for (HWND control : dialog_controls(dialog)) {
        if (GetWindowWord(control, GWW_ID) == static_cast<WORD>(id)) {
            return control;
        }
    }
    return HWND();
}

HWND next_tab_stop(HWND dialog, HWND from, bool previous) {
    std::vector<HWND> controls = dialog_controls(dialog);
    if (controls.empty()) {
        return HWND();
    }
    auto found = std::ranges::find(controls, from);
    // Not a control: start from the far end, so the first step reaches the first (or last) one.
    size_t at = found != controls.end() ? static_cast<size_t>(found - controls.begin())
                                        : (previous ? 0 : controls.size() - 1);
    return cycle(controls, 0, controls.size(), at, previous, [](HWND control) {
        return takes_focus(control) && has_style(control, WS_TABSTOP);
    });
}

HWND next_in_group(HWND dialog, HWND from, bool previous) {
    std::vector<HWND> controls = dialog_controls(dialog);
    auto found = std::ranges::find(controls, from);
    if (found == controls.end()) {
        return HWND();
    }
    size_t at = static_cast<size_t>(found - controls.begin());
    size_t first = at;
    while (first > 0 && !has_style(controls[first], WS_GROUP)) {
        --first;
    }
    size_t last = at + 1;
    while (last < controls.size() && !has_style(controls[last], WS_GROUP)) {
        ++last;
    }
    return cycle(controls, first, last, at, previous, takes_focus);
}

}  // namespace platform
