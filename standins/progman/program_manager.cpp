/*
 * Runs the main window and owns the groups inside it. run_program_manager builds a manager on the
 * stack, start() creates the windows and refills them from the saved state, and run() pumps
 * messages until the main window is destroyed. Window procedures get back to the manager through a
 * map keyed by main window, which is why start() fills that map before it creates child windows.
 * Titles and minimised flags live in the windows themselves and are read back when a state is
 * needed, so they must be collected before the windows go.
 */
#include "standins/progman/program_manager.h"

#include <algorithm>
#include <map>

#include "standins/progman/group_commands.h"
#include "standins/progman/group_window.h"
#include "standins/progman/inspection.h"

namespace progman {
namespace {

constexpr int group_width = 300;
constexpr int group_height = 160;
constexpr int cascade_step = 22;
constexpr int cascade_slots = 8;

// Each running Program Manager by its main window; its client and group windows find it through
// their ancestors.
std::map<WORD, ProgramManager*>& managers() {
    static std::map<WORD, ProgramManager*> by_window;
    return by_window;
}

LRESULT main_window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    ProgramManager* manager = ProgramManager::of(hwnd);
    // The DDE server sees each message first, and what it handles goes no further. During the main
    // window's own CreateWindow no manager is registered yet, so those messages skip this step.
    if (manager && manager->dde().handle(message, wparam, lparam)) {
        return 0;
    }
    switch (message) {
        case WM_SIZE:
            // The client is the main window's only direct child. The first WM_SIZE can come before
            // it exists, and then there is nothing to resize.
            if (HWND client = GetWindow(hwnd, GW_CHILD)) {
                MoveWindow(client, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
            }
            return 0;
        case WM_CLOSE:
            if (manager) {
                // Saving comes first because exit() destroys the group windows that state() reads;
                // exit() itself does not write the file.
                manager->save();
                manager->exit();
                return 0;
            }
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

LRESULT client_window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// The program part of a command line: up to the first blank.
std::string program_of(const std::string& command) {
    // Without a blank find_first_of gives npos, and substr then returns the whole command.
    return command.substr(0, command.find_first_of(" \t"));
}

}  // namespace

// Both callbacks hold this, so the manager must stay at one address; its copy operations are
// deleted.
ProgramManager::ProgramManager(HINSTANCE instance)
    : instance_(instance),
      dde_(
          [this](const std::vector<DdeCommand>& commands) {
              return execute_commands(*this, commands);
          },
          [this] { exit(); }) {}

ProgramManager::~ProgramManager() {
    for (const std::unique_ptr<Group>& group : groups_) {
        for (ShownItem& shown : group->items) {
            // Items without an icon of their own share the default one, which is destroyed once,
            // further down.
            if (shown.icon != default_item_icon_) {
                DestroyIcon(shown.icon);
            }
        }
    }
    managers().erase(main_.value());
    for (HICON icon : {program_icon_, group_icon_, default_item_icon_}) {
        DestroyIcon(icon);
    }
    if (workspace_brush_) {
        DeleteObject(workspace_brush_);
    }
}

ProgramManager* ProgramManager::of(HWND hwnd) {
    // A group window takes three steps: itself, the client, then the main window, which is the key
    // in the map.
    for (HWND window = hwnd; window; window = GetParent(window)) {
        auto found = managers().find(window.value());
        if (found != managers().end()) {
            return found->second;
        }
    }
    return nullptr;
}

bool ProgramManager::register_classes() {
    program_icon_ = LoadIcon(instance_, "PROGMAN");
    group_icon_ = LoadIcon(instance_, "GROUP");
    default_item_icon_ = LoadIcon(instance_, "ITEM");
    workspace_brush_ = CreateSolidBrush(GetSysColor(COLOR_APPWORKSPACE));
    WNDCLASS main_class;
    main_class.lpfnWndProc = main_window_procedure;
    main_class.hInstance = instance_;
    main_class.hIcon = program_icon_;
    main_class.hbrBackground = workspace_brush_;
    main_class.lpszClassName = main_class_name;
    // The client and group classes start as copies of the main class and change only what differs;
    // the client keeps the workspace brush.
    WNDCLASS client_class = main_class;
    client_class.lpfnWndProc = client_window_procedure;
    client_class.hIcon = HICON();
    client_class.lpszClassName = client_class_name;
    WNDCLASS group_class = main_class;
    // Without this style Windows sends no WM_LBUTTONDBLCLK, and items could not be started.
    group_class.style = CS_DBLCLKS;
    group_class.lpfnWndProc = group_window_procedure;
    group_class.hIcon = group_icon_;
    group_class.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    group_class.lpszClassName = group_class_name;
    return RegisterClass(&main_class) && RegisterClass(&client_class) &&
           RegisterClass(&group_class);
}

bool ProgramManager::start(int show) {
    Inspection& record = inspection_record();
    // Cleared before anything can fail, so a failed start does not leave the previous instance's
    // results behind.
    record = Inspection{};
    if (!register_classes()) {
        return false;
    }
    main_ = CreateWindow(main_class_name, "Program Manager", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                         20, 10, 600, 440, HWND(), HMENU(), instance_, nullptr);
    if (!main_) {
        return false;
    }
    // Must precede the child windows: their procedures find the manager through this entry.
    managers()[main_.value()] = this;
    dde_.attach(main_);
    RECT area;
    GetClientRect(main_, &area);
    client_ = CreateWindow(client_class_name, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                           area.right, area.bottom, main_, HMENU(), instance_, nullptr);
    if (!client_) {
        return false;
    }
    // With no loadable state there are two empty groups, Main open and Accessories minimised, and
    // index 0 makes Main the active one.
    ManagerState saved =
        load_state().value_or(ManagerState{{{"Main", false, {}}, {"Accessories", true, {}}}, 0});
    for (const GroupState& state : saved.groups) {
        Group& group = create_group(state.title, state.minimised);
        for (const Item& item : state.items) {
            add_item(group, item);
        }
    }
    // create_group makes each new group active in turn, so the saved choice is applied after the
    // loop. An index past the end is ignored, which leaves the last created group active.
    if (saved.active && *saved.active < groups_.size()) {
        set_active(groups_[*saved.active]->window);
        BringWindowToTop(active_);
    }
    ShowWindow(main_, show);
    UpdateWindow(main_);
    record.running = true;
    record.main_window = main_;
    note_change();
    return true;
}

int ProgramManager::run() {
    MSG msg;
    // GetMessage returns zero on WM_QUIT, which WM_DESTROY posts; its wParam is the exit code, 0
    // here.
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    inspection_record().running = false;
    return static_cast<int>(msg.wParam);
}

// Compares with the window's present caption, not a stored title. Where several groups share a
// title, the one created first is returned.
Group* ProgramManager::find_group(std::string_view title) {
    for (const std::unique_ptr<Group>& group : groups_) {
        char text[256] = {};
        GetWindowText(group->window, text, sizeof text);
        if (same_name(text, title)) {
            return group.get();
        }
    }
    return nullptr;
}

Group* ProgramManager::group_of(HWND window) {
    for (const std::unique_ptr<Group>& group : groups_) {
        if (group->window == window) {
            return group.get();
        }
    }
    return nullptr;
}

Group* ProgramManager::active_group() {
    return group_of(active_);
}

void ProgramManager::place_new_group(HWND window) {
    // Called before the new group is listed, so the size is its index. Index 3 goes to 8 + 3 * 22
    // = 74 on both axes; index 8 wraps back to 8.
    int slot = static_cast<int>(groups_.size() % cascade_slots);
    SetWindowPos(window, HWND_TOP, 8 + slot * cascade_step, 8 + slot * cascade_step, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
}

Group& ProgramManager::create_group(const std::string& title, bool minimised) {
    constexpr DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                            WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    HWND window = CreateWindow(group_class_name, title.c_str(), style, 0, 0, group_width,
                               group_height, client_, HMENU(), instance_, nullptr);
    place_new_group(window);
    // Each Group is allocated on its own, so references to it survive growth of the vector and end
    // only when the group is deleted. It is listed before set_active, whose loop must reach the
    // new window to draw its caption active.
    auto& group = groups_.emplace_back(std::make_unique<Group>(Group{window, {}}));
    ShowWindow(window, minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
    set_active(window);
    return *group;
}

// The active group's caption is drawn active, the others' inactive.
void ProgramManager::set_active(HWND window) {
    // A null window is allowed and leaves every caption inactive, as after the last group is
    // deleted.
    active_ = window;
    for (const std::unique_ptr<Group>& group : groups_) {
        SendMessage(group->window, WM_NCACTIVATE, group->window == active_, 0);
    }
}

void ProgramManager::activate(Group& group) {
    set_active(group.window);
    if (IsIconic(group.window)) {
        ShowWindow(group.window, SW_RESTORE);
    }
    BringWindowToTop(group.window);
}

void ProgramManager::delete_group(Group& group) {
    // Copied out because erasing the entry frees the Group that the reference names. The entry
    // goes before the window does, so messages sent during DestroyWindow find no group. If the
    // deleted group was active, the most recently created one left takes over.
    HWND window = group.window;
    for (ShownItem& shown : group.items) {
        if (shown.icon != default_item_icon_) {
            DestroyIcon(shown.icon);
        }
    }
    std::erase_if(groups_, [&](const std::unique_ptr<Group>& g) { return g.get() == &group; });
    DestroyWindow(window);
    if (active_ == window) {
        set_active(groups_.empty() ? HWND() : groups_.back()->window);
    }
}

HICON ProgramManager::item_icon(const Item& item) const {
    // An item without an icon file takes its icon from its program: "PICKAPP.EXE x" is looked up
    // as "PICKAPP.EXE".
    std::string file = item.icon_file.empty() ? program_of(item.command) : item.icon_file;
    HICON icon = ExtractIcon(instance_, file.c_str(), static_cast<UINT>(item.icon_index));
    // ExtractIcon returns 0 when it finds no icon and 1 when the file is not a suitable kind, so
    // only larger values are handles.
    return icon.value() > 1 ? icon : default_item_icon_;
}

void ProgramManager::add_item(Group& group, Item item) {
    // The icon is looked up before the item is moved into the list, while its strings are still
    // intact.
    HICON icon = item_icon(item);
    group.items.push_back({std::move(item), icon});
    // Only marks the area; the new item appears with the next WM_PAINT.
    InvalidateRect(group.window, nullptr, TRUE);
}

ManagerState ProgramManager::state() const {
    ManagerState state;
    for (const std::unique_ptr<Group>& group : groups_) {
        char title[256] = {};
        GetWindowText(group->window, title, sizeof title);
        GroupState& saved = state.groups.emplace_back();
        saved.title = title;
        saved.minimised = IsIconic(group->window) != FALSE;
        for (const ShownItem& shown : group->items) {
            saved.items.push_back(shown.item);
        }
        if (group->window == active_) {
            // The group was just appended, so its index is the size less one. With no active group
            // the field stays empty.
            state.active = state.groups.size() - 1;
        }
    }
    return state;
}

bool ProgramManager::save() const {
    return save_state(state());
}

void ProgramManager::note_change() const {
    inspection_record().state = state();
}

void ProgramManager::exit() {
    // The enabled flag and the final state are read while the windows still exist, and
    // conversations are ended before their window goes. DestroyWindow then leads through
    // WM_DESTROY to the end of run().
    inspection_record().enabled_at_exit = IsWindowEnabled(main_) != FALSE;
    note_change();
    dde_.terminate_all();
    DestroyWindow(main_);
}

int run_program_manager(HINSTANCE instance, HINSTANCE previous, int show) {
    // A second instance creates nothing: it brings the running main window forward and returns 0,
    // so one manager owns the groups.
    if (previous) {
        if (HWND running = FindWindow(main_class_name, nullptr)) {
            ShowWindow(running, SW_RESTORE);
            BringWindowToTop(running);
        }
        return 0;
    }
    ProgramManager manager(instance);
    if (!manager.start(show)) {
        return 1;
    }
    return manager.run();
}

}  // namespace progman
