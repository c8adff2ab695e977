/*
 * Runs a small window program as a scheduler task, so that a test can send it input and look at
 * its edit control. The task registers the class, creates the window and then loops over its
 * messages, showing each to on_message first. The window procedure fills in the edit handle
 * through a shared pointer that is set just while the window is being created.
 */
#include "editor_program.h"

namespace vellib::testing {

namespace {

EditorProgram* starting;

LRESULT editor_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            starting->edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0,
                                          400, 30, window, HMENU(1), HINSTANCE(), nullptr);
            // Kept in the window's extra bytes, which cbWndExtra reserves, because `starting` is
            // null again by the time later focus messages arrive.
            SetWindowLong(window, 0, starting->edit.value());
            return 0;
        case WM_SETFOCUS:
            SetFocus(HWND(static_cast<uint16_t>(GetWindowLong(window, 0))));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(window, message, wparam, lparam);
    }
}

}  // namespace

void start_editor_program(platform::Scheduler& scheduler, EditorProgram& program) {
    scheduler.start({"EDITOR.EXE", [&program] {
                         WNDCLASS editor_class{};
                         editor_class.lpfnWndProc = editor_procedure;
                         editor_class.cbWndExtra = sizeof(LONG);
                         editor_class.lpszClassName = "Editor";
                         RegisterClass(&editor_class);
                         // CreateWindow sends WM_CREATE before it returns, so the pointer must be
                         // set by now.
                         starting = &program;
                         program.window =
                             CreateWindow("Editor", "Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                                          50, 420, 200, HWND(), HMENU(), HINSTANCE(), nullptr);
                         starting = nullptr;
                         MSG message;
                         while (GetMessage(&message, HWND(), 0, 0)) {
                             if (program.on_message) {
                                 program.on_message(message);
                             }
                             TranslateMessage(&message);
                             DispatchMessage(&message);
                         }
                         return 0;
                     }});
    scheduler.run_until_idle();
}

}  // namespace vellib::testing
