#include "user/controls/radio_group.h"

#include <algorithm>

#include "win16/window.h"

namespace platform {

namespace {

// New children go below their siblings, so the Z order is the order they were made in.
std::vector<HWND> siblings_in_creation_order(HWND hwnd) {
    std::vector<HWND> siblings;
    for (HWND child = GetWindow(GetParent(hwnd), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        siblings.push_back(child);
    }
    return siblings;
}

bool starts_group(HWND hwnd) {
    return (GetWindowLong(hwnd, GWL_STYLE) & WS_GROUP) != 0;
}

}  // namespace

std::vector<HWND> radio_group_of(HWND button) {
    std::vector<HWND> siblings = siblings_in_creation_order(button);
    auto self = std::ranges::find(siblings, button);
    if (self == siblings.end()) {
        return {button};
    }
    auto first = self;
    while (first != siblings.begin() && !starts_group(*first)) {
        --first;
    }
    auto last = std::next(self);
    while (last != siblings.end() && !starts_group(*last)) {
        ++last;
    }
    return {first, last};
}

}  // namespace platform
