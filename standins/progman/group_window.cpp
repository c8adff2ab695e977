/*
 * Lays a group's items out as a grid of fixed cells and answers the group window's messages.
 * Painting and double-click lookup both go through item_cell with the current client width, so a
 * click hits what was drawn, even after a resize. The window procedure looks its manager and group
 * up anew for each message and keeps no state here. Messages it does not finish go on to
 * DefWindowProc.
 */
#include "standins/progman/group_window.h"

#include <algorithm>

#include "standins/progman/program_manager.h"

namespace progman {
namespace {

constexpr int cell_width = 76;
constexpr int cell_height = 62;
constexpr int icon_top = 4;
constexpr int title_top = 38;

void paint_items(HWND hwnd, const Group& group) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < group.items.size(); ++i) {
        RECT cell = item_cell(static_cast<int>(i), client.right);
        const ShownItem& shown = group.items[i];
        DrawIcon(dc, cell.left + (cell_width - GetSystemMetrics(SM_CXICON)) / 2,
                 cell.top + icon_top, shown.icon);
        RECT title = {cell.left, static_cast<int16_t>(cell.top + title_top), cell.right,
                      cell.bottom};
        DrawText(dc, shown.item.title.c_str(), -1, &title, DT_CENTER | DT_WORDBREAK);
    }
    EndPaint(hwnd, &paint);
}

// Runs the item whose cell holds the point, given in client coordinates. Right and bottom edges
// are exclusive, so neighbouring cells never both match; a point outside the cells starts nothing.
void start_item_at(HWND hwnd, const Group& group, POINT point) {
    RECT client;
    GetClientRect(hwnd, &client);
    for (size_t i = 0; i < group.items.size(); ++i) {
        RECT cell = item_cell(static_cast<int>(i), client.right);
        if (point.x >= cell.left && point.x < cell.right && point.y >= cell.top &&
            point.y < cell.bottom) {
            WinExec(group.items[i].item.command.c_str(), SW_SHOWNORMAL);
            return;
        }
    }
}

}  // namespace

RECT item_cell(int index, int client_width) {
    // At least one column, so a very narrow window does not divide by zero. With a width of 300
    // there are 3 columns, and index 4 lands in column 1, row 1: left 76, top 62.
    int columns = std::max(1, client_width / cell_width);
    int left = (index % columns) * cell_width;
    int top = (index / columns) * cell_height;
    return {static_cast<int16_t>(left), static_cast<int16_t>(top),
            static_cast<int16_t>(left + cell_width), static_cast<int16_t>(top + cell_height)};
}

LRESULT group_window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    ProgramManager* manager = ProgramManager::of(hwnd);
    // Null while CreateWindow is still running, since create_group lists the group only
    // afterwards; such messages take the default path.
    Group* group = manager ? manager->group_of(hwnd) : nullptr;
    switch (message) {
        case WM_PAINT:
            if (group && !IsIconic(hwnd)) {
                paint_items(hwnd, *group);
                return 0;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
            if (manager) {
                manager->set_active(hwnd);
            }
            BringWindowToTop(hwnd);
            // Not finished here: the default procedure still has to start moving, sizing or the
            // system menu.
            break;
        case WM_LBUTTONDBLCLK:
            if (group) {
                start_item_at(
                    hwnd, *group,
                    {static_cast<int16_t>(LOWORD(lparam)), static_cast<int16_t>(HIWORD(lparam))});
                return 0;
            }
            break;
        case WM_SYSCOMMAND:
            // A group is not closed but put away: closing minimises it, as it keeps its items.
            if ((wparam & 0xFFF0) == SC_CLOSE) {
                ShowWindow(hwnd, SW_MINIMIZE);
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace progman
