#include "send_keys_fixture.h"

namespace vellib::testing {

LRESULT SendKeysTest::editor_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            edit_ = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 400, 30,
                                 window, HMENU(1), HINSTANCE(), nullptr);
            return 0;
        case WM_SETFOCUS:
            SetFocus(edit_);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(window, message, wparam, lparam);
    }
}

void SendKeysTest::SetUp() {
    VellibTest::SetUp();
    send_keys_ = entry<SENDKEYSPROC>(VELLIB_ORDINAL_SENDKEYS);
    ASSERT_NE(send_keys_, nullptr);
    recorded_ = Sent();
    scheduler().start({"EDITOR.EXE", [this] {
                           WNDCLASS editor_class{};
                           editor_class.lpfnWndProc = editor_procedure;
                           editor_class.lpszClassName = "Editor";
                           RegisterClass(&editor_class);
                           editor_ = CreateWindow("Editor", "Editor",
                                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 420,
                                                  200, HWND(), HMENU(), HINSTANCE(), nullptr);
                           MSG message;
                           while (GetMessage(&message, HWND(), 0, 0)) {
                               if (message.message >= WM_KEYDOWN &&
                                   message.message <= WM_SYSKEYUP && message.message != WM_CHAR) {
                                   recorded_.keys.emplace_back(message.message, message.wParam);
                                   recorded_.key_lparams.push_back(message.lParam);
                               }
                               TranslateMessage(&message);
                               DispatchMessage(&message);
                           }
                           return 0;
                       }});
    scheduler().run_until_idle();
    // The shell's own window is the active one when it sends.
    window_task("VELORA.EXE", "Velora", {0, 300, 200, 400});
}

void SendKeysTest::clear() {
    SetWindowText(edit_, "");
    recorded_ = Sent();
}

Sent SendKeysTest::send(const std::string& keys) {
    clear();
    int16_t result = -1;
    scheduler().start({"SENDER.EXE", [this, &keys, &result] {
                           result = send_keys_(editor_, keys.c_str());
                           return 0;
                       }});
    scheduler().run_until_idle();
    Sent sent = recorded_;
    sent.result = result;
    char text[512] = "";
    GetWindowText(edit_, text, sizeof text);
    sent.text = text;
    return sent;
}

}  // namespace vellib::testing
