/*
 * Holds the table of system colours, filled from fixed defaults and then read and changed by
 * index. Each instance works on its own copy, so a change never touches the defaults.
 */
#include "gdi/palette/system_colors.h"

namespace platform::gdi {

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF navy = RGB(0, 0, 128);
constexpr COLORREF light_grey = RGB(192, 192, 192);
constexpr COLORREF grey = RGB(128, 128, 128);

// Position is the index, so the order must follow the COLOR_ constants. A value left out at the
// end would compile and become 0, which is black.
constexpr std::array<COLORREF, SystemColors::count> defaults{
    light_grey,        // COLOR_SCROLLBAR
    RGB(0, 128, 128),  // COLOR_BACKGROUND
    navy,              // COLOR_ACTIVECAPTION
    white,             // COLOR_INACTIVECAPTION
    white,             // COLOR_MENU
    white,             // COLOR_WINDOW
    black,             // COLOR_WINDOWFRAME
    black,             // COLOR_MENUTEXT
    black,             // COLOR_WINDOWTEXT
    white,             // COLOR_CAPTIONTEXT
    light_grey,        // COLOR_ACTIVEBORDER
    light_grey,        // COLOR_INACTIVEBORDER
    white,             // COLOR_APPWORKSPACE
    navy,              // COLOR_HIGHLIGHT
    white,             // COLOR_HIGHLIGHTTEXT
    light_grey,        // COLOR_BTNFACE
    grey,              // COLOR_BTNSHADOW
    grey,              // COLOR_GRAYTEXT
    black,             // COLOR_BTNTEXT
    black,             // COLOR_INACTIVECAPTIONTEXT
    white,             // COLOR_BTNHIGHLIGHT
};

}  // namespace

SystemColors::SystemColors(Session&) : colors_(defaults) {}

COLORREF SystemColors::get(int index) const {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    // The 0 for an unknown index looks the same as a stored black.
    return index >= 0 && size_t(index) < count ? colors_[size_t(index)] : 0;
}

bool SystemColors::set(int index, COLORREF color) {
    if (index < 0 || size_t(index) >= count) {
        return false;
    }
    colors_[size_t(index)] = color;
    return true;
}

}  // namespace platform::gdi
