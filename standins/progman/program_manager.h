// The Program Manager stand-in: a main window of class "Progman" whose client child holds one
// "PMGroup" window per group, the items drawn in each group, the DDE server, and the state file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "standins/progman/dde_server.h"
#include "standins/progman/group_state.h"
#include "win16.h"

namespace progman {

inline constexpr const char* main_class_name = "Progman";
inline constexpr const char* client_class_name = "PMClient";
inline constexpr const char* group_class_name = "PMGroup";

struct ShownItem {
    Item item;
    HICON icon;  // the item's own, or the module's "ITEM" icon
};

struct Group {
    HWND window;
    std::vector<ShownItem> items;
};

class ProgramManager {
  public:
    explicit ProgramManager(HINSTANCE instance);
    ~ProgramManager();
    ProgramManager(const ProgramManager&) = delete;
    ProgramManager& operator=(const ProgramManager&) = delete;

    // Registers the classes and creates the windows with the groups of the state file; false
    // when a window cannot be made.
    bool start(int show);
    // The message loop; returns the exit code.
    int run();

    // The manager whose window (main, client or group) this is; null for any other window.
    static ProgramManager* of(HWND hwnd);

    HWND main_window() const { return main_; }
    HINSTANCE instance() const { return instance_; }
    DdeServer& dde() { return dde_; }

    Group* find_group(std::string_view title);
    Group* group_of(HWND window);
    Group* active_group();
    Group& create_group(const std::string& title, bool minimised);
    // Makes the group the one AddItem adds to, restored and on top.
    void activate(Group& group);
    // Makes the window's group the active one, as a click into it does.
    void set_active(HWND window);
    void delete_group(Group& group);
    void add_item(Group& group, Item item);

    ManagerState state() const;
    bool save() const;
    // Ends the program: the main window goes, and with it the message loop.
    void exit();
    // Keeps the inspection record in step; called after every change.
    void note_change() const;

  private:
    bool register_classes();
    HICON item_icon(const Item& item) const;
    void place_new_group(HWND window);

    HINSTANCE instance_;
    HWND main_;
    HWND client_;
    HBRUSH workspace_brush_;
    HICON program_icon_;
    HICON group_icon_;
    HICON default_item_icon_;
    std::vector<std::unique_ptr<Group>> groups_;  // in creation order
    HWND active_;
    DdeServer dde_;
};

int run_program_manager(HINSTANCE instance, HINSTANCE previous, int show);

}  // namespace progman
