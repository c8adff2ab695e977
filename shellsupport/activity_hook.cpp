// The registration of the host shell's main window and the system-wide get-message hook that
// counts the user's input for HASEVENT.
#include <cstring>

#include "vellib.h"

HWND vellib_shell_window;
HWND vellib_desktop_window;

static uint32_t activity_count;
static FARPROC hook_instance;
static HOOKPROC previous_hook;

static const char SHELL_CLASS[] = "Velora";

BOOL INITWINDOWHANDLE(HWND window) {
    if (vellib_shell_window) {
        return 0;
    }
    char class_name[32];
    if (GetClassName(window, class_name, sizeof class_name) == 0 ||
        std::strcmp(class_name, SHELL_CLASS) != 0) {
        return 0;
    }
    vellib_shell_window = window;
    vellib_desktop_window = GetDesktopWindow();
    hook_instance = MakeProcInstance(EXPORTPROC(GETMESSAGEHOOK), vellib_instance);
    previous_hook = SetWindowsHook(WH_GETMESSAGE, reinterpret_cast<HOOKPROC>(hook_instance));
    return 1;
}

void RemoveActivityHook(void) {
    if (hook_instance == nullptr) {
        return;
    }
    UnhookWindowsHook(WH_GETMESSAGE, reinterpret_cast<HOOKPROC>(hook_instance));
    FreeProcInstance(hook_instance);
    hook_instance = nullptr;
}

// Only the plain keys and the left button are the user's activity: system keys (a lone Alt),
// the other buttons and everything outside client areas are not.
LRESULT GETMESSAGEHOOK(int code, WPARAM wparam, LPARAM lparam) {
    if (static_cast<int16_t>(code) == HC_ACTION) {
        const MSG* message = reinterpret_cast<const MSG*>(lparam);
        switch (message->message) {
            case WM_MOUSEMOVE:
                ++activity_count;
                AutoRaiseMouseMoved();
                break;
            case WM_LBUTTONDBLCLK:
            case WM_KEYDOWN:
            case WM_KEYUP:
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
                ++activity_count;
                break;
            default:
                break;
        }
    }
    return DefHookProc(code, wparam, lparam, &previous_hook);
}

void ANEVENT(void) {
    ++activity_count;
}

BOOL HASEVENT(HWND window) {
    if (!window || window != vellib_shell_window) {
        return 0;
    }
    BOOL seen = activity_count != 0;
    activity_count = 0;
    return seen;
}
