// The session's menus, and for each window its own copy of the system menu.
//
// A window's system menu goes with the window. Menus a task made and did not destroy are
// destroyed and reported when it ends.
#pragma once

#include <map>
#include <memory>

#include "kernel/core/task_observer.h"
#include "user/menu/menu.h"

namespace platform {

class Session;

class MenuSet : public TaskObserver {
  public:
    explicit MenuSet(Session& session);
    ~MenuSet() override;
    MenuSet(const MenuSet&) = delete;
    MenuSet& operator=(const MenuSet&) = delete;

    Menu* find(HMENU menu) const;
    HMENU create(TaskId owner);
    bool destroy(HMENU menu);

    // 0 for a window that has no system menu.
    HMENU system_menu(HWND hwnd);
    void revert_system_menu(HWND hwnd);
    // The user chooses an item of the window's system menu: WM_SYSCOMMAND with its id. False when
    // the menu has no such item or it is greyed.
    bool choose_system_item(HWND hwnd, UINT id);

    void window_destroyed(HWND hwnd);
    void task_started(TaskId, TaskId) override {}
    void task_ended(TaskId task, std::vector<Leak>& leaks) override;

  private:
    Session& session_;
    std::map<uint16_t, std::unique_ptr<Menu>> menus_;
    std::map<uint16_t, HMENU> system_menus_;  // by window
};

}  // namespace platform
