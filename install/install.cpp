// INSTALL: reads the setup script, asks for the target directory, checks its free space, copies
// the package from the distribution disks and builds Program Manager's groups. The whole run
// happens inside the start-up routine; there is no main message loop.
#include <cstring>
#include <initializer_list>

#include "install/install.h"

// Carries one installation from start to finish and holds the state that the other sources share.
// WinMain stores the instance, and run goes through the steps, returning early on failure. The
// script must be loaded before free space is checked, because the required size comes from it, and
// the main window must exist before the progress dialog it owns. However run ends, WinMain does
// the cleaning up, so run can simply return.
HINSTANCE app_instance;
char source_root[PATH_SIZE];
char target_directory[PATH_SIZE];
BOOL monochrome;
HWND main_window;
HWND dde_window;

static const char SETUP_CAPTION[] = "Setup Application";
static const char MAIN_CLASS[] = "InstallMain";

static void show_text(UINT id, LPCSTR caption, UINT style) {
    char text[TEXT_SIZE];
    LoadText(id, text, sizeof text);
    MessageBox(HWND(), text, caption, style);
}

BOOL ConfirmExit(HWND owner) {
    char text[TEXT_SIZE];
    char caption[TEXT_SIZE];
    LoadText(IDS_CONFIRM_EXIT, text, sizeof text);
    LoadText(IDS_INSTALL_ERROR, caption, sizeof caption);
    return MessageBox(owner, text, caption,
                      MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION | MB_SYSTEMMODAL) == IDYES;
}

// The exit request (F3 or the progress dialog's Cancel): on Yes the run ends, since destroying
// this window posts the quit message that the copying watches for.
static LRESULT main_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND && wparam == CMD_EXIT_REQUEST) {
        if (ConfirmExit(hwnd)) {
            // With a single reference left, this destroys the dialog and clears its handle while
            // its owner still exists; destroying the owner first would leave that handle stale.
            ProgressRelease();
            DestroyWindow(hwnd);
        }
        return 0;
    }
    if (message == WM_DESTROY) {
        // Clearing the handle here keeps WinMain from destroying the window a second time.
        main_window = HWND();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// Opens the script at the path found, else in the target directory's SYSTEM folder, the target
// directory and the folders of PATH.
static BOOL load_script(LPCSTR found, LPCSTR name) {
    if (ScriptLoad(found)) {
        return TRUE;
    }
    char folder[DISK_PATH_SIZE];
    char path[DISK_PATH_SIZE];
    JoinPath(target_directory, "SYSTEM", folder, sizeof folder);
    JoinPath(folder, name, path, sizeof path);
    // With an empty target directory JoinPath would give a path relative to the current directory,
    // so both target attempts are skipped.
    if (target_directory[0] && ScriptLoad(path)) {
        return TRUE;
    }
    JoinPath(target_directory, name, path, sizeof path);
    if (target_directory[0] && ScriptLoad(path)) {
        return TRUE;
    }
    const char* list = rt_getenv("PATH");
    while (list && *list) {
        const char* end = std::strchr(list, ';');
        size_t length = end ? static_cast<size_t>(end - list) : std::strlen(list);
        // An empty entry is skipped, and one too long for the buffer is passed over whole, since a
        // cut path would name another folder. In "C:\DOS;;D:\WIN" the lengths are 6, 0 and 6, so
        // two folders are tried.
        if (length > 0 && length < sizeof folder) {
            std::memcpy(folder, list, length);
            folder[length] = '\0';
            JoinPath(folder, name, path, sizeof path);
            if (ScriptLoad(path)) {
                return TRUE;
            }
        }
        list = end ? end + 1 : nullptr;
    }
    return FALSE;
}

static BOOL register_classes(HINSTANCE instance) {
    WNDCLASS main_class;
    main_class.lpfnWndProc = main_procedure;
    main_class.hInstance = instance;
    main_class.lpszClassName = MAIN_CLASS;
    return RegisterClass(&main_class) && RegisterProgressClasses(instance) &&
           RegisterDdeClass(instance);
}

static BOOL display_is_monochrome() {
    HDC screen = GetDC(HWND());
    BOOL two = GetDeviceCaps(screen, NUMCOLORS) == 2;
    ReleaseDC(HWND(), screen);
    return two;
}

// Free bytes on the drive whose letter begins the path; -1 when it cannot be read.
static int32_t target_free_space(LPCSTR path) {
    char letter = path[0];
    if (letter >= 'a' && letter <= 'z') {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    diskfree_t free{};
    // Drives are numbered from 1, so "c:\APP" gives C and then drive 3; 0 would mean the current
    // drive.
    if (letter < 'A' || letter > 'Z' || path[1] != ':' ||
        dos_getdiskfree(static_cast<unsigned>(letter - 'A' + 1), &free) != 0) {
        return -1;
    }
    // Widening the first factor keeps the product in 32 bits: 1000 free clusters of 4 sectors of
    // 512 bytes give 2048000.
    return static_cast<int32_t>(static_cast<uint32_t>(free.avail_clusters) *
                                free.sectors_per_cluster * free.bytes_per_sector);
}

// Reads leading digits only: "2048K" gives 2048, and text without a leading digit gives 0.
static int32_t decimal_value(LPCSTR text) {
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + static_cast<uint32_t>(*text - '0');
    }
    return static_cast<int32_t>(value);
}

static BOOL target_has_room() {
    char minspace[TEXT_SIZE];
    ScriptDottedValue(TextSlot(IDS_MINSPACE, 0), minspace, sizeof minspace);
    // An unreadable drive reports -1, less than even a requirement of 0, so it is refused like a
    // full one.
    if (target_free_space(target_directory) >= decimal_value(minspace)) {
        return TRUE;
    }
    char text[TEXT_SIZE];
    char caption[TEXT_SIZE];
    LoadText(IDS_SPACE_SHORT, text, sizeof text);
    LoadText(IDS_INSTALL_ERROR, caption, sizeof caption);
    MessageBox(HWND(), text, caption, MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    return FALSE;
}

static int run(HINSTANCE previous) {
    SetCursor(LoadCursor(HINSTANCE(), IDC_WAIT));
    char name[TEXT_SIZE];
    LoadText(IDS_SCRIPT_NAME, name, sizeof name);
    OFSTRUCT found{};
    if (OpenFile(name, &found, OF_EXIST) == HFILE_ERROR) {
        SetCursor(LoadCursor(HINSTANCE(), IDC_ARROW));
        show_text(IDS_NO_SCRIPT, SETUP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    BOOL loaded = load_script(found.szPathName, name);
    SetCursor(LoadCursor(HINSTANCE(), IDC_ARROW));
    if (!loaded) {
        show_text(IDS_NO_MEMORY, SETUP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    monochrome = display_is_monochrome();
    // Window classes are shared between instances, so only the first one registers them.
    if (!previous && !register_classes(app_instance)) {
        return 0;
    }
    main_window = CreateWindow(MAIN_CLASS, "Install", WS_POPUP, 0, 0, 0, 0, HWND(), HMENU(),
                               app_instance, nullptr);
    dde_window = CreateDdeWindow(app_instance);
    if (!main_window || !dde_window) {
        return 0;
    }
    // The current directory becomes the root for relative disk paths; if it cannot be read, the
    // root is empty and those paths stay relative.
    if (dos_getcwd(0, source_root, sizeof source_root) != 0) {
        source_root[0] = '\0';
    }
    do {
        // Too little room brings the question back; giving up returns 1, while a failed copy
        // returns 0.
        if (!AskTargetDirectory()) {
            DestroyWindow(main_window);
            return 1;
        }
    } while (!target_has_room());
    ProgressOpen();
    if (!CopyCopyList()) {
        return 0;
    }
    BuildGroups();
    show_text(IDS_COMPLETE, SETUP_CAPTION, MB_OK);
    return 1;
}

static int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
    app_instance = instance;
    int result = run(previous);
    ProgressRelease();
    // Going through pointers lets each global be cleared in place, and the test skips windows
    // already gone.
    for (HWND* window : {&main_window, &dde_window}) {
        if (*window && IsWindow(*window)) {
            DestroyWindow(*window);
        }
        *window = HWND();
    }
    ScriptFree();
    return result;
}

extern "C" const MODULEDEFINITION velora_module = {MODULE_PROGRAM, WinMain, nullptr, nullptr, 0, 0};
