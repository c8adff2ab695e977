#include "standins/progman/icon_titles.h"

#include <algorithm>

namespace progman {
namespace {

constexpr int title_margin = 22;  // how far a title may reach past its icon on either side
constexpr int title_height = 28;  // two lines

}  // namespace

RECT icon_title_rect(HWND group) {
    RECT rect;
    GetWindowRect(group, &rect);
    POINT corner{rect.left, rect.bottom};
    ScreenToClient(GetParent(group), &corner);
    int width = rect.right - rect.left + 2 * title_margin;
    int left = std::max(0, corner.x - title_margin);  // an icon at the left edge keeps its title
    return {static_cast<int16_t>(left), static_cast<int16_t>(corner.y + 2),
            static_cast<int16_t>(left + width), static_cast<int16_t>(corner.y + 2 + title_height)};
}

void paint_icon_titles(HWND client) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(client, &paint);
    SetBkMode(dc, TRANSPARENT);
    for (HWND group = GetWindow(client, GW_CHILD); group; group = GetWindow(group, GW_HWNDNEXT)) {
        if (!IsIconic(group) || !IsWindowVisible(group)) {
            continue;
        }
        char title[128] = {};
        GetWindowText(group, title, sizeof title);
        RECT area = icon_title_rect(group);
        DrawText(dc, title, -1, &area, DT_CENTER | DT_WORDBREAK);
    }
    EndPaint(client, &paint);
}

}  // namespace progman
