/*
 * Supplies simple control classes for the test templates and a dialog procedure that records what
 * it receives. SetUp loads the template library, registers the classes and clears the recordings;
 * a test may then install a handler with on_dialog and start a dialog in its own task with
 * run_dialog. Window and dialog procedures are plain functions without an object, so the
 * recordings and the handler live in function-local statics that outlast a single test.
 */
#include "dialog_fixture.h"

#include <algorithm>

namespace platform::testing {

namespace {

// Byte offsets into a control's extra window memory: the check state fills bytes 0 and 1, the font
// handle bytes 2 and 3. Classes that use both need 4 extra bytes.
constexpr int check_word = 0;
constexpr int font_word = 2;

DialogHandler& dialog_handler() {
    static DialogHandler handler;
    return handler;
}

DWORD button_type(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

// Tells the dialog manager what kind of button this is, which is how it finds the default button
// and radio buttons. Other types, check boxes among them, answer as plain buttons.
UINT button_code(HWND hwnd) {
    switch (button_type(hwnd)) {
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        default:
            return DLGC_BUTTON;
    }
}

// What every test control does with fonts; nullopt for other messages.
std::optional<LRESULT> keep_font(HWND hwnd, UINT message, WPARAM wparam) {
    if (message == WM_SETFONT) {
        SetWindowWord(hwnd, font_word, wparam);
        return 0;
    }
    if (message == WM_GETFONT) {
        return GetWindowWord(hwnd, font_word);
    }
    return std::nullopt;
}

LRESULT test_button(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Tests whether there is an answer, not whether it is nonzero: the 0 for WM_SETFONT still
    // returns here.
    if (auto answer = keep_font(hwnd, message, wparam)) {
        return *answer;
    }
    switch (message) {
        case WM_GETDLGCODE:
            return button_code(hwnd);
        case BM_GETCHECK:
            return GetWindowWord(hwnd, check_word);
        case BM_SETCHECK:
            SetWindowWord(hwnd, check_word, wparam);
            return 0;
        case BM_SETSTYLE:
            // Replaces only the type bits and keeps the rest: style 0x50010000 with
            // BS_DEFPUSHBUTTON, 1, becomes 0x50010001.
            SetWindowLong(hwnd, GWL_STYLE,
                          static_cast<LONG>((GetWindowLong(hwnd, GWL_STYLE) & ~BS_TYPEMASK) |
                                            (wparam & BS_TYPEMASK)));
            return 0;
        // The release alone counts as a click; no earlier press is required. An automatic check
        // box toggles before the parent is told, so the parent reads the new state when it handles
        // WM_COMMAND.
        case WM_LBUTTONUP:
            if (button_type(hwnd) == BS_AUTOCHECKBOX) {
                SetWindowWord(hwnd, check_word, GetWindowWord(hwnd, check_word) ? 0 : 1);
            }
            SendMessage(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                        MAKELPARAM(hwnd.value(), BN_CLICKED));
            return 0;
        default:
            return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

LRESULT test_edit(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (auto answer = keep_font(hwnd, message, wparam)) {
        return *answer;
    }
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL;
        case EM_SETSEL:
            // The selection is only noted for the test to inspect; the control keeps none of its
            // own.
            DialogTest::selections().emplace_back(hwnd, lparam);
            return 0;
        // Appends to the end regardless of any selection, so "a" typed after "Bo" gives "Boa".
        // Control characters are not treated specially.
        case WM_CHAR: {
            char text[64] = {};
            GetWindowText(hwnd, text, sizeof text - 1);
            std::string typed = std::string(text) + static_cast<char>(wparam);
            SetWindowText(hwnd, typed.c_str());
            return 0;
        }
        default:
            return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

LRESULT test_label(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (auto answer = keep_font(hwnd, message, wparam)) {
        return *answer;
    }
    return message == WM_GETDLGCODE ? DLGC_STATIC : DefWindowProc(hwnd, message, wparam, lparam);
}

LRESULT test_measured(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CREATE) {
        SendMessage(GetParent(hwnd), WM_MEASUREITEM_FOR_TEST,
                    static_cast<WPARAM>(GetDlgCtrlID(hwnd)), 0);
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

LRESULT test_combo(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CREATE) {
        // Gives the combo an edit field as a child, so the focus can lie in a window that is a
        // grandchild of the dialog.
        CreateWindow("TestEdit", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 12, hwnd,
                     HMENU(IDC_COMBO_FIELD), HINSTANCE(), nullptr);
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

LRESULT test_dialog_class(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefDlgProc(hwnd, message, wparam, lparam);
}

}  // namespace

void DialogTest::SetUp() {
    session();
    module_ = LoadLibrary("DLGTEST.DLL");
    ASSERT_GE(module_.value(), 32) << "DLGTEST.DLL not found in " << DIALOG_TEST_MODULE_DIR;
    register_controls();
    dialog_messages().clear();
    selections().clear();
    // The old handler may hold references to locals of a finished test, so it must be gone before
    // another dialog runs.
    dialog_handler() = nullptr;
}

void DialogTest::register_controls() {
    struct Control {
        const char* name;
        WNDPROC procedure;
        int extra;
    };
    for (const Control& control :
         {Control{"TestButton", test_button, 4}, Control{"TestEdit", test_edit, 4},
          Control{"TestLabel", test_label, 4}, Control{"TestMeasured", test_measured, 0},
          Control{"TestCombo", test_combo, 0},
          Control{"TestDialog", test_dialog_class, DLGWINDOWEXTRA}}) {
        WNDCLASS wc;
        // Global classes can be found from other modules, which the dialogs need: they are created
        // for the template library, not for the instance that registers the classes.
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = control.procedure;
        wc.cbWndExtra = control.extra;
        wc.hInstance = instance();
        wc.lpszClassName = control.name;
        // A failed assertion leaves only this function. SetUp carries on, but the test body is
        // skipped because the failure is fatal.
        ASSERT_NE(RegisterClass(&wc), 0) << control.name;
    }
}

std::vector<Received>& DialogTest::dialog_messages() {
    static std::vector<Received> messages;
    return messages;
}

// Keeps the order of arrival and any repeats, so tests can compare sequences.
std::vector<UINT> DialogTest::dialog_message_kinds(std::initializer_list<UINT> kinds) {
    std::vector<UINT> seen;
    for (const Received& received : dialog_messages()) {
        if (std::ranges::find(kinds, received.message) != kinds.end()) {
            seen.push_back(received.message);
        }
    }
    return seen;
}

std::optional<Received> DialogTest::first_dialog_message(UINT message) {
    for (const Received& received : dialog_messages()) {
        if (received.message == message) {
            return received;
        }
    }
    return std::nullopt;
}

std::vector<int> DialogTest::commands() {
    std::vector<int> ids;
    for (const Received& received : dialog_messages()) {
        if (received.message == WM_COMMAND) {
            ids.push_back(received.wparam);
        }
    }
    return ids;
}

std::vector<std::pair<HWND, LPARAM>>& DialogTest::selections() {
    static std::vector<std::pair<HWND, LPARAM>> requests;
    return requests;
}

size_t DialogTest::top_level_window_count() {
    size_t count = 0;
    EnumWindows(
        [](HWND, LPARAM counter) {
            // The callback cannot capture anything, so the counter's address travels in the
            // parameter. Returning TRUE keeps the enumeration going to the last window.
            ++*reinterpret_cast<size_t*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

void DialogTest::on_dialog(DialogHandler handler) {
    dialog_handler() = std::move(handler);
}

BOOL DialogTest::recording_dialog(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Recorded before the handler runs, so a message is listed even if the handler answers it or
    // ends the dialog, and nested messages follow the one that caused them.
    dialog_messages().push_back({current_task_id(), dialog, message, wparam, lparam});
    if (dialog_handler()) {
        if (std::optional<BOOL> answer = dialog_handler()(dialog, message, wparam, lparam)) {
            return *answer;
        }
    }
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    // Reached only when the handler gave no answer. The command id becomes the dialog's result, so
    // IDCANCEL makes DialogBoxParam return IDCANCEL.
    if (message == WM_COMMAND && (wparam == IDOK || wparam == IDCANCEL || wparam == 9)) {
        EndDialog(dialog, wparam);
        return TRUE;
    }
    return FALSE;
}

// The result is written through a reference when the dialog returns, so the caller's variable must
// outlive the task; until then it stays empty. The name is kept as a bare pointer and must stay
// valid too.
TaskId DialogTest::run_dialog(LPCSTR name, std::optional<int>& result, HWND owner, LPARAM param) {
    HINSTANCE from = module_;
    return task("dialog", [name, &result, owner, param, from] {
        result = DialogBoxParam(from, name, owner, recording_dialog, param);
        return 0;
    });
}

}  // namespace platform::testing
