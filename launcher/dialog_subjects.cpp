/*
 * Shows a template dialog, a message box or the open-file dialog over a freshly painted desktop
 * and records in the Viewing how it went. show_subject() picks the function by kind; the result is
 * 0 when the dialog could be shown, even if the user cancelled it, and 1 with a reason in
 * `viewing.error` when one of those functions fails. The message box and the open-file dialog also
 * put the user's answer in `viewing.outcome`.
 */
#include "launcher/dialog_subjects.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "launcher/desktop_picture.h"
#include "win16.h"

namespace launcher {

namespace {

// TRUE for WM_INITDIALOG lets the system set the initial focus. OK and Cancel end the dialog with
// their ids, 1 and 2, which can't be confused with the -1 that show_template() takes as a failure
// of DialogBox().
BOOL closing_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    if (message == WM_COMMAND && (wparam == IDOK || wparam == IDCANCEL)) {
        EndDialog(dialog, wparam);
        return TRUE;
    }
    return FALSE;
}

// A name of digits only is a template number.
LPCSTR template_name(const std::string& name) {
    // At most five digits keep std::stoul() in range. "12" becomes resource number 12, while
    // "70000" exceeds 16 bits and stays a name. A returned name points into the argument, which
    // must outlive its use.
    bool number = !name.empty() && name.size() <= 5 &&
                  std::all_of(name.begin(), name.end(),
                              [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    return number && std::stoul(name) <= 0xFFFF
               ? MAKEINTRESOURCE(static_cast<WORD>(std::stoul(name)))
               : name.c_str();
}

int show_template(const DialogOptions& dialog, Viewing& viewing, bool headless) {
    // The custom-control library registers the dialog classes many templates name.
    LoadLibrary("BWCC.DLL");
    HINSTANCE module = LoadLibrary(dialog.module.c_str());
    // In Win16, LoadLibrary() returns an error code below 32 in place of a handle.
    if (module.value() < 32) {
        viewing.error = "cannot load the module " + dialog.module;
        return 1;
    }
    const std::string missing = dialog.module + " has no dialog " + dialog.name +
                                " that can be shown (a class it names may be missing)";
    if (!headless) {
        if (DialogBox(module, template_name(dialog.name), HWND(), closing_procedure) == -1) {
            viewing.error = missing;
            return 1;
        }
        return 0;
    }
    HWND shown = CreateDialog(module, template_name(dialog.name), HWND(), closing_procedure);
    if (!shown) {
        viewing.error = missing;
        return 1;
    }
    ShowWindow(shown, SW_SHOWNORMAL);
    MSG msg;
    // Unlike DialogBox(), a modeless dialog has no message loop of its own. IsDialogMessage()
    // takes what belongs to the dialog, such as its keyboard handling, and the rest is dispatched,
    // until WM_QUIT makes GetMessage() return 0.
    while (GetMessage(&msg, HWND(), 0, 0)) {
        if (!IsDialogMessage(shown, &msg)) {
            DispatchMessage(&msg);
        }
    }
    DestroyWindow(shown);
    return 0;
}

const char* button_name(int id) {
    static constexpr std::array<const char*, 8> names = {"?",     "OK",     "Cancel", "Abort",
                                                         "Retry", "Ignore", "Yes",    "No"};
    // The index is the button id, from 1 (IDOK) to 7 (IDNO): 6 gives "Yes", and an id outside that
    // range gives "?".
    return id > 0 && size_t(id) < names.size() ? names[size_t(id)] : "?";
}

int show_message_box(const DialogOptions& dialog, Viewing& viewing) {
    int answer = MessageBox(HWND(), dialog.text.c_str(),
                            dialog.caption ? dialog.caption->c_str() : nullptr, dialog.style);
    if (answer == 0) {
        char style[16];
        std::snprintf(style, sizeof style, "0x%X", dialog.style);
        viewing.error = std::string("a message box of style ") + style +
                        " cannot be shown: its button set (the low four bits) is unknown";
        return 1;
    }
    viewing.outcome = std::string("answered ") + button_name(answer);
    return 0;
}

// The descriptions and patterns as GetOpenFileName takes them: pairs of NUL-ended strings, ended
// by an empty one.
std::string filter_pairs(const std::vector<FileType>& types) {
    std::string pairs;
    for (const FileType& type : types) {
        // Appending '\0' as a character keeps the NULs inside the string. One type gives "Text
        // files", NUL, "*.txt", NUL, and the last NUL added below ends the list.
        pairs += type.description + '\0' + type.patterns + '\0';
    }
    if (types.empty()) {
        pairs += std::string("All files (*.*)") + '\0' + "*.*" + '\0';
    }
    return pairs + '\0';
}

int show_open_file(const DialogOptions& dialog, Viewing& viewing) {
    // Kept in a local because the request holds only a pointer to its characters.
    const std::string filter = filter_pairs(dialog.file_types);
    // Zeroed because the dialog reads this buffer as the initial file name; an empty one means
    // none.
    std::array<char, 256> chosen{};
    OPENFILENAME request{};
    request.lStructSize = sizeof request;
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = chosen.data();
    request.nMaxFile = chosen.size();
    request.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (GetOpenFileName(&request)) {
        viewing.outcome = std::string("chose ") + chosen.data();
        return 0;
    }
    // GetOpenFileName() returns 0 for a cancel and a failure alike; a nonzero extended error marks
    // the failure.
    if (DWORD failure = CommDlgExtendedError()) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", unsigned(failure));
        viewing.error = std::string("the open-file dialog failed (error ") + code + ")";
        return 1;
    }
    viewing.outcome = "cancelled";
    return 0;
}

}  // namespace

int show_subject(const DialogOptions& dialog, Viewing& viewing, bool headless) {
    paint_desktop_colour();
    switch (dialog.kind) {
        case DialogKind::Template:
            return show_template(dialog, viewing, headless);
        case DialogKind::MessageBox:
            return show_message_box(dialog, viewing);
        case DialogKind::OpenFile:
            return show_open_file(dialog, viewing);
    }
    return 1;
}

}  // namespace launcher
