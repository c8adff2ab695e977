// Program Manager's group windows with their own icons: NEWFRAMEPROC replaces the procedure of
// every "PMGroup" window and of the class, adds "&Icon..." to each system menu, and while a
// minimised group is painted or dragged puts that group's icon into the class for that one call.
#include <cstring>
#include <iterator>

#include "group_icon_profile.h"
#include "group_icons.h"

static const UINT ICON_COMMAND = 200;
static const char ICON_ITEM[] = "&Icon...";
static const char PROGMAN_CLASS[] = "Progman";
static const char GROUP_CLASS[] = "PMGroup";
static const LPARAM SUBCLASS = 0;
static const LPARAM RESTORE = 1;

struct GroupIcon {
    HWND window;
    HICON icon;
};

static HWND progman_window;
static FARPROC frame_instance;
// One value serves all groups: each group window found while subclassing stores its procedure
// here, and NEWFRAMEPROC forwards to it.
static LONG saved_group_procedure;
// The first group_icon_count entries are in use, and each owns its icon until it is replaced or
// the subclassing ends.
static GroupIcon group_icons[25];
static int16_t group_icon_count;

HICON TakeIcon(LPCSTR file_name, UINT index) {
    HICON icon = ExtractIcon(vellib_instance, file_name, index);
    return icon.value() > 1 ? icon : HICON();
}

// The procedure is kept as a LONG, as GetWindowLong gave it, and is widened back to a pointer
// here.
static LRESULT CallGroupProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return CallWindowProc(reinterpret_cast<WNDPROC>(static_cast<intptr_t>(saved_group_procedure)),
                          window, message, wparam, lparam);
}

static LONG AsLong(FARPROC procedure) {
    return static_cast<LONG>(reinterpret_cast<intptr_t>(procedure));
}

static GroupIcon* FindGroupIcon(HWND window) {
    for (int16_t i = 0; i < group_icon_count; ++i) {
        if (group_icons[i].window == window) {
            return &group_icons[i];
        }
    }
    return nullptr;
}

// Does not check for room: callers ask TableFull first.
static void AddGroupIcon(HWND window, HICON icon) {
    group_icons[group_icon_count].window = window;
    group_icons[group_icon_count].icon = icon;
    ++group_icon_count;
}

static BOOL TableFull(void) {
    return group_icon_count >= static_cast<int16_t>(std::size(group_icons));
}

// Hiding and showing the window makes it paint anew, which brings WM_PAINTICON for a minimised
// group.
static void Repaint(HWND window) {
    ShowWindow(window, SW_HIDE);
    ShowWindow(window, SW_SHOW);
}

static void AppendIconItem(HWND window) {
    AppendMenu(GetSystemMenu(window, 0), MF_STRING, ICON_COMMAND, ICON_ITEM);
}

static void LoadGroupIcon(HWND window) {
    char title[128];
    GetWindowText(window, title, sizeof title);
    GroupIconEntry entry;
    ReadGroupIcon(title, &entry);
    // A full table is noticed before the icon is extracted, since nothing would own and later
    // destroy it.
    if (entry.file_name[0] == '\0' || TableFull()) {
        return;
    }
    HICON icon = TakeIcon(entry.file_name, entry.index);
    if (icon) {
        AddGroupIcon(window, icon);
    }
}

// Called for each child window of Program Manager. It returns 1 even for windows of other classes,
// because 0 would end the enumeration.
BOOL SUBCLASSPROC(HWND window, LPARAM mode) {
    char class_name[80];
    if (GetClassName(window, class_name, sizeof class_name) == 0 ||
        std::strcmp(class_name, GROUP_CLASS) != 0) {
        return 1;
    }
    if (mode == SUBCLASS) {
        // Read before it is replaced, because NEWFRAMEPROC needs it from the first message on. The
        // class change below does not touch windows that already exist, so the next group still
        // reports its own procedure.
        saved_group_procedure = GetWindowLong(window, GWL_WNDPROC);
        SetWindowLong(window, GWL_WNDPROC, AsLong(frame_instance));
        // Groups created later start with NEWFRAMEPROC through the class and get their menu item
        // at WM_CREATE.
        SetClassLong(window, GCL_WNDPROC, AsLong(frame_instance));
        LoadGroupIcon(window);
        AppendIconItem(window);
    } else {
        DeleteMenu(GetSystemMenu(window, 0), ICON_COMMAND, MF_BYCOMMAND);
        SetWindowLong(window, GWL_WNDPROC, saved_group_procedure);
        SetClassLong(window, GCL_WNDPROC, saved_group_procedure);
    }
    return 1;
}

BOOL SUBCLASSPROGMAN(HWND window) {
    // A non-null frame_instance means the subclassing is in force, so a second call is refused.
    // When Program Manager is not found it stays null, and a later call can try again.
    if (!vellib_shell_window || window != vellib_shell_window || frame_instance != nullptr) {
        return 0;
    }
    saved_group_procedure = 0;
    group_icon_count = 0;
    progman_window = FindWindow(PROGMAN_CLASS, nullptr);
    if (!progman_window) {
        return 0;
    }
    // Must exist before the enumeration, which installs it in every group window.
    frame_instance = MakeProcInstance(EXPORTPROC(NEWFRAMEPROC), vellib_instance);
    EnumChildWindows(progman_window, SUBCLASSPROC, SUBCLASS);
    for (int16_t i = 0; i < group_icon_count; ++i) {
        if (IsIconic(group_icons[i].window)) {
            Repaint(group_icons[i].window);
        }
    }
    return 1;
}

BOOL UNSUBCLASSPROGMAN(HWND window) {
    if (!vellib_shell_window || window != vellib_shell_window || frame_instance == nullptr) {
        return 0;
    }
    // The old procedures go back before the instance is freed; otherwise a group's next message
    // would call a freed address.
    EnumChildWindows(progman_window, SUBCLASSPROC, RESTORE);
    FreeProcInstance(frame_instance);
    frame_instance = nullptr;
    for (int16_t i = 0; i < group_icon_count; ++i) {
        if (IsIconic(group_icons[i].window)) {
            // The old procedure is back by now, so this paints the class's common icon before the
            // group's own one is destroyed.
            Repaint(group_icons[i].window);
        }
        DestroyIcon(group_icons[i].icon);
    }
    group_icon_count = 0;
    return 1;
}

static LRESULT SwapIcon(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    GroupIcon* entry = FindGroupIcon(window);
    if (entry == nullptr) {
        return CallGroupProcedure(window, message, wparam, lparam);
    }
    // The class icon is shared by all groups, so the group's own icon stays there only during the
    // call and the previous one is put back straight after.
    WORD common = SetClassWord(window, GCW_HICON, entry->icon.value());
    LRESULT result = CallGroupProcedure(window, message, wparam, lparam);
    SetClassWord(window, GCW_HICON, common);
    return result;
}

// A full table leaves the choice to the profile: it shows from the next subclassing on.
static void SetGroupIcon(HWND window, UINT index) {
    GroupIcon* entry = FindGroupIcon(window);
    if (entry != nullptr) {
        HICON icon = TakeIcon(chooser_file_name, index);
        if (icon) {
            // The old icon goes only once the new one has been extracted, so a failed extraction
            // keeps the group's present icon.
            DestroyIcon(entry->icon);
            entry->icon = icon;
        }
    } else if (!TableFull()) {
        HICON icon = TakeIcon(chooser_file_name, index);
        if (icon) {
            AddGroupIcon(window, icon);
        }
    }
    Repaint(window);
}

static void ChooseIcon(HWND window) {
    int chosen = DialogBoxParam(vellib_instance, "CHOOSEICON", progman_window, ICONDLGPROC, 0);
    // The dialog returns the index plus 1: 3 means icon 2, 0 means none or cancelled, and a
    // negative value means the dialog could not be shown.
    if (chosen <= 0) {
        return;
    }
    UINT index = static_cast<UINT>(chosen - 1);
    char title[128];
    GetWindowText(window, title, sizeof title);
    // The result is not needed: a title that cannot be a key gets no entry, yet the icon can still
    // be shown until the subclassing ends.
    WriteGroupIcon(title, chooser_file_name, index);
    SetGroupIcon(window, index);
}

LRESULT NEWFRAMEPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            AppendIconItem(window);
            break;
        case WM_PAINTICON:
            return SwapIcon(window, message, wparam, lparam);
        case WM_SYSCOMMAND:
            // The move loop runs inside the group procedure's handling of these commands, so the
            // icon stays swapped for the whole drag.
            if (wparam == SC_MOVE || wparam == SC_DRAGMOVE) {
                return SwapIcon(window, message, wparam, lparam);
            }
            if (wparam == ICON_COMMAND) {
                ChooseIcon(window);
            }
            break;
        default:
            break;
    }
    return CallGroupProcedure(window, message, wparam, lparam);
}
