// SENDKEYS on any string, played into an edit control of another task: the result is a code from
// 0 to 6; with a code from 1 to 6 no key reached the program; no playback hook is left behind;
// and since every construct toggles its modifiers in pairs, none is left down.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_session.h"
#include "kernel/core/scheduler.h"
#include "key_queue.h"
#include "user/hook/hook_chains.h"

HINSTANCE vellib_instance;

namespace {

HWND editor;
HWND edit;
size_t keys_retrieved;

LRESULT editor_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 30, window, HMENU(1),
                                HINSTANCE(), nullptr);
            return 0;
        case WM_SETFOCUS:
            SetFocus(edit);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(window, message, wparam, lparam);
    }
}

// An editor that the keys themselves may close ("%{F4}"), so it is opened again when gone.
void open_editor(platform::Session& session) {
    session.scheduler().start(
        {"EDITOR.EXE", [] {
             WNDCLASS editor_class{};
             editor_class.lpfnWndProc = editor_procedure;
             editor_class.lpszClassName = "Editor";
             RegisterClass(&editor_class);
             editor = CreateWindow("Editor", "Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                                   320, 120, HWND(), HMENU(), HINSTANCE(), nullptr);
             MSG message;
             while (GetMessage(&message, HWND(), 0, 0)) {
                 keys_retrieved += message.message >= WM_KEYDOWN && message.message <= WM_SYSKEYUP;
                 TranslateMessage(&message);
                 DispatchMessage(&message);
             }
             return 0;
         }});
    session.scheduler().run_until_idle();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Session& session = vellib::fuzz::fuzz_session();
    if (!IsWindow(editor)) {
        open_editor(session);
    }
    SetWindowText(edit, "");
    std::string keys(reinterpret_cast<const char*>(data), size);
    keys = keys.substr(0, keys.find('\0'));
    keys_retrieved = 0;
    int16_t result = -1;
    session.scheduler().start({"SENDER.EXE", [&keys, &result] {
                                   result = SENDKEYS(editor, keys.c_str());
                                   return 0;
                               }});
    session.scheduler().run_until_idle();
    bool played = keys_retrieved > 0;
    if (result < 0 || result > 6 || (result != 0 && played) ||
        session.service<platform::HookChains>().installed(WH_JOURNALPLAYBACK) ||
        GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) {
        std::abort();
    }
    return 0;
}
