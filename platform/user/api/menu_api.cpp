/*
 * Keeps menus as lists of items in the session's MenuSet, where each call looks up its handle
 * first. A new menu is registered under the current task's id.
 */
#include <algorithm>
#include <cstring>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "user/menu/menu_set.h"
#include "win16/menu.h"

namespace {

platform::MenuSet& menus() {
    return platform::Session::current().service<platform::MenuSet>();
}

}  // namespace

HMENU CreateMenu() {
    return menus().create(platform::current_task_id());
}

BOOL DestroyMenu(HMENU menu) {
    return menus().destroy(menu) ? TRUE : FALSE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    // Reverting returns no handle, so a caller that wants the restored menu has to call again with
    // revert off.
    if (revert) {
        menus().revert_system_menu(hwnd);
        return HMENU();
    }
    return menus().system_menu(hwnd);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text) {
    platform::Menu* target = menus().find(menu);
    if (!target) {
        return FALSE;
    }
    bool separator = (flags & MF_SEPARATOR) != 0;
    // A separator drops the caller's id and text and is stored with id 0 and an empty string.
    target->items.push_back({flags, separator ? UINT(0) : id, !separator && text ? text : ""});
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
    platform::Menu* target = menus().find(menu);
    std::optional<size_t> index = target ? target->index_of(item, flags) : std::nullopt;
    if (!index) {
        return FALSE;
    }
    // Later items move down by one, so positions a caller noted earlier no longer fit: after
    // deleting position 1, the old position 2 is 1.
    target->items.erase(target->items.begin() + static_cast<long>(*index));
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    const platform::Menu* target = menus().find(menu);
    return target ? static_cast<int>(target->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    const platform::Menu* target = menus().find(menu);
    // The sign is tested before the cast, which would turn -1 into a huge position.
    if (!target || position < 0 || static_cast<size_t>(position) >= target->items.size()) {
        return 0xFFFF;
    }
    return target->items[static_cast<size_t>(position)].id;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
    const platform::Menu* target = menus().find(menu);
    std::optional<size_t> index = target ? target->index_of(item, flags) : std::nullopt;
    if (!index || !buffer || size <= 0) {
        return 0;
    }
    const std::string& text = target->items[*index].text;
    // Leaves room for the terminator: "Open" with size 3 gives "Op" and returns 2.
    size_t copied = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}
