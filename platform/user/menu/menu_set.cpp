/*
 * Owns the session's menus, keyed by handle value, and maps windows to the system menus made for
 * them. A system menu is an ordinary menu with owner 0, made when first asked for and then found
 * again through the map. Menus leave through destroy, which keeps both maps and the handle table
 * in step, whether a caller, a dying window or an ending task starts it.
 */
#include "user/menu/menu_set.h"

#include <string>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "user/menu/system_menu_items.h"
#include "user/message/message_system.h"
#include "user/window/window_manager.h"
#include "win16/menu.h"
#include "win16/message.h"

namespace platform {

MenuSet::MenuSet(Session& session) : session_(session) {
    session_.scheduler().add_observer(this);
}

MenuSet::~MenuSet() {
    session_.scheduler().remove_observer(this);
    for (const auto& [value, menu] : menus_) {
        session_.handles().release(value);
    }
}

Menu* MenuSet::find(HMENU menu) const {
    auto it = menus_.find(menu.value());
    return !menu || it == menus_.end() ? nullptr : it->second.get();
}

HMENU MenuSet::create(TaskId owner) {
    auto menu = std::make_unique<Menu>();
    // The handle table gets the raw pointer. Moving the unique_ptr into the map later leaves the
    // Menu at the same address.
    menu->handle = HMENU(session_.handles().allocate(HandleType::Menu, menu.get()));
    if (!menu->handle) {
        return HMENU();
    }
    menu->owner = owner;
    // Copied out first, because menu is null once it has been moved into the map.
    HMENU handle = menu->handle;
    menus_.emplace(handle.value(), std::move(menu));
    return handle;
}

bool MenuSet::destroy(HMENU menu) {
    if (!find(menu)) {
        return false;
    }
    // Drops the window's link as well, so the next system_menu call builds a fresh standard menu
    // instead of returning a dead handle.
    std::erase_if(system_menus_, [&](const auto& entry) { return entry.second == menu; });
    menus_.erase(menu.value());
    session_.handles().release(menu.value());
    return true;
}

// System menus belong to no task (owner 0): they go with their window, not with a task.
HMENU MenuSet::system_menu(HWND hwnd) {
    const Window* window = session_.service<WindowManager>().find(hwnd);
    if (!window || !(window->style & WS_SYSMENU)) {
        return HMENU();
    }
    if (auto it = system_menus_.find(hwnd.value()); it != system_menus_.end()) {
        return it->second;
    }
    HMENU menu = create(0);
    // When no handle could be allocated nothing is remembered, so a later call tries again.
    if (Menu* made = find(menu)) {
        made->items = standard_system_items(window->is_child());
        system_menus_[hwnd.value()] = menu;
    }
    return menu;
}

void MenuSet::revert_system_menu(HWND hwnd) {
    if (auto it = system_menus_.find(hwnd.value()); it != system_menus_.end()) {
        destroy(it->second);
    }
}

bool MenuSet::choose_system_item(HWND hwnd, UINT id) {
    // Asking for the system menu creates it if the window has none yet.
    const Menu* menu = find(system_menu(hwnd));
    if (!menu) {
        return false;
    }
    std::optional<size_t> index = menu->index_of(id, MF_BYCOMMAND);
    if (!index || !menu->items[*index].choosable()) {
        return false;
    }
    session_.service<MessageSystem>().send(hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(id), 0);
    return true;
}

void MenuSet::window_destroyed(HWND hwnd) {
    revert_system_menu(hwnd);
}

void MenuSet::task_ended(TaskId task, std::vector<Leak>& leaks) {
    // Handles are collected first, because destroy erases from menus_ and would invalidate the
    // iterator of the loop above.
    std::vector<HMENU> left;
    for (const auto& [value, menu] : menus_) {
        if (menu->owner == task) {
            left.push_back(menu->handle);
            leaks.push_back({"menu", "menu " + std::to_string(value) + " with " +
                                         std::to_string(menu->items.size()) + " items"});
        }
    }
    for (HMENU menu : left) {
        destroy(menu);
    }
}

}  // namespace platform
