/*
 * Runs the dialog window and returns the file the user settled on, or nothing. A window object on
 * the stack holds the state; its address travels with WM_INITDIALOG into a map, through which the
 * dialog procedure passes later commands to it. Names from the edit field and the lists meet in
 * one function that ends the dialog, moves to another folder or pattern, or shows why the name was
 * refused. Each change of folder or pattern redraws the fields and lists from the same state.
 */
#include "ext/commdlg/open_file_window.h"

#include <map>

#include "ext/commdlg/file_choice.h"
#include "ext/commdlg/folder_listing.h"
#include "ext/commdlg/open_file_layout.h"
#include "kernel/core/session.h"
#include "user/dialog/dialog_builder.h"
#include "user/dialog/modal_loop.h"
#include "win16/dialog.h"
#include "win16/input.h"
#include "win16/window.h"

namespace platform {
namespace {

std::string joined(const std::vector<std::string>& patterns) {
    std::string text;
    for (const std::string& pattern : patterns) {
        text += (text.empty() ? "" : ";") + pattern;
    }
    return text;
}

// State of one open dialog. It keeps a reference to the request, so the request must outlive it;
// the modal call below ensures this. The dialog handle is set by start, which must run before the
// other methods that use controls.
class OpenFileWindow {
  public:
    OpenFileWindow(const OpenFileRequest& request, const DosPath& folder)
        : request_(request),
          machine_(Session::current().service<DosMachine>()),
          folder_(folder),
          filter_(first_filter(request)) {
        // The empty case is tested first because filter_ is 0 even when there are no filters to
        // index.
        patterns_ = request.filters.empty() ? std::vector<std::string>{"*.*"}
                                            : split_patterns(request.filters[filter_].patterns);
    }

    void start(HWND dialog) {
        dialog_ = dialog;
        for (const FileFilter& filter : request_.filters) {
            SendDlgItemMessage(dialog, open_file_types, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(filter.description.c_str()));
        }
        // LB_SETCURSEL sends no LBN_SELCHANGE, so the lists are filled by the explicit refill that
        // follows.
        SendDlgItemMessage(dialog, open_file_types, LB_SETCURSEL, static_cast<WPARAM>(filter_), 0);
        refill();
    }

    void command(int id, WORD code) {
        switch (id) {
            case IDOK:
                take_focused();
                break;
            case IDCANCEL:
                EndDialog(dialog_, IDCANCEL);
                break;
            case open_file_files:
                if (code == LBN_SELCHANGE) {
                    // A single click only copies the name into the field, where OK can take it; a
                    // double click takes it at once.
                    SetDlgItemText(dialog_, open_file_name_field,
                                   selected(open_file_files).c_str());
                } else if (code == LBN_DBLCLK) {
                    take(selected(open_file_files));
                }
                break;
            case open_file_places:
                if (code == LBN_DBLCLK) {
                    take(place_of_entry(selected(open_file_places)));
                }
                break;
            case open_file_types:
                if (code == LBN_SELCHANGE) {
                    choose_type();
                }
                break;
            default:
                break;
        }
    }

    const std::optional<ChosenFile>& chosen() const { return chosen_; }

  private:
    std::string selected(int list) const {
        LRESULT index = SendDlgItemMessage(dialog_, list, LB_GETCURSEL, 0, 0);
        if (index < 0) {
            return "";
        }
        // The string is sized to the text without its terminator; the zero that LB_GETTEXT adds
        // lands on the string's own terminator.
        std::string text(static_cast<size_t>(SendDlgItemMessage(dialog_, list, LB_GETTEXTLEN,
                                                                static_cast<WPARAM>(index), 0)),
                         '\0');
        SendDlgItemMessage(dialog_, list, LB_GETTEXT, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(text.data()));
        return text;
    }

    // Enter means the entry of the list that has the focus, otherwise the typed name.
    void take_focused() {
        HWND focus = GetFocus();
        if (focus == GetDlgItem(dialog_, open_file_places)) {
            take(place_of_entry(selected(open_file_places)));
        } else if (focus == GetDlgItem(dialog_, open_file_files) &&
                   !selected(open_file_files).empty()) {
            take(selected(open_file_files));
        } else {
            // Holds up to 127 characters and the terminator; longer input is cut.
            char typed[128] = {};
            GetDlgItemText(dialog_, open_file_name_field, typed, sizeof typed);
            take(typed);
        }
    }

    void take(const std::string& name) {
        if (name.empty()) {
            return;
        }
        FileChoice choice =
            check_file_choice(machine_, name, folder_, request_.flags, request_.default_extension);
        switch (choice.kind) {
            case ChoiceKind::File:
                // The result is stored before the dialog ends, since it is what the caller reads
                // after the modal loop; cancelling leaves it empty.
                chosen_ = ChosenFile{choice.path, filter_,
                                     IsDlgButtonChecked(dialog_, open_file_read_only) != 0};
                EndDialog(dialog_, IDOK);
                return;
            case ChoiceKind::Pattern:
                patterns_ = split_patterns(choice.pattern);
                // A pattern comes with the folder it applies to, so it continues as a folder
                // change. A plain folder change keeps the current patterns.
                [[fallthrough]];
            case ChoiceKind::Folder:
                folder_ = choice.path;
                refill();
                return;
            case ChoiceKind::Refused:
                MessageBox(dialog_, choice.problem.c_str(), request_.title.c_str(),
                           MB_OK | MB_ICONEXCLAMATION);
                // The dialog stays open in the same folder, with the refused text selected for
                // retyping if it came from the field.
                focus_name_field();
                return;
        }
    }

    void choose_type() {
        LRESULT index = SendDlgItemMessage(dialog_, open_file_types, LB_GETCURSEL, 0, 0);
        // Guards the filter index when nothing is selected or the request has no filters.
        if (index < 0 || static_cast<size_t>(index) >= request_.filters.size()) {
            return;
        }
        filter_ = static_cast<size_t>(index);
        patterns_ = split_patterns(request_.filters[filter_].patterns);
        refill();
    }

    // Call this after each change to folder_ or patterns_; it replaces whatever was in the name
    // field with the patterns, such as "*.exe;*.dll".
    void refill() {
        SetDlgItemText(dialog_, open_file_name_field, joined(patterns_).c_str());
        SetDlgItemText(dialog_, open_file_folder, as_shown(folder_.text()).c_str());
        fill_list(open_file_files, list_files(machine_, folder_, patterns_));
        fill_list(open_file_places, list_places(machine_, folder_));
        focus_name_field();
    }

    void fill_list(int list, const std::vector<std::string>& entries) {
        SendDlgItemMessage(dialog_, list, LB_RESETCONTENT, 0, 0);
        for (const std::string& entry : entries) {
            SendDlgItemMessage(dialog_, list, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(entry.c_str()));
        }
    }

    void focus_name_field() {
        SetFocus(GetDlgItem(dialog_, open_file_name_field));
        // The 16-bit message packs start and end into lParam; an end of 0x7FFF lies beyond the
        // text, so all of it is selected and typing replaces it.
        SendDlgItemMessage(dialog_, open_file_name_field, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
    }

    const OpenFileRequest& request_;
    DosMachine& machine_;
    DosPath folder_;
    // The type last picked from the list, which is reported with the file. A typed pattern changes
    // patterns_ but not this.
    size_t filter_;
    std::vector<std::string> patterns_;
    HWND dialog_;
    std::optional<ChosenFile> chosen_;
};

// The dialog procedure is a plain function; it finds its window's state here. Dialogs may nest
// (one per task at a time), so the state is kept per dialog window.
std::map<uint16_t, OpenFileWindow*>& open_windows() {
    // The map does not own the windows: they live on the stack of run_open_file_window, and
    // WM_DESTROY removes the entry.
    static std::map<uint16_t, OpenFileWindow*> windows;
    return windows;
}

BOOL open_file_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        auto* window = reinterpret_cast<OpenFileWindow*>(lparam);
        // The window is registered before start because filling the controls can send WM_COMMAND
        // back to this procedure.
        open_windows()[dialog.value()] = window;
        window->start(dialog);
        // FALSE tells the dialog manager to leave the focus where start put it, on the name field.
        return FALSE;
    }
    auto found = open_windows().find(dialog.value());
    // Messages that arrive before WM_INITDIALOG have no window object yet and get default
    // handling.
    if (found == open_windows().end()) {
        return FALSE;
    }
    if (message == WM_COMMAND) {
        // In 16-bit WM_COMMAND the control id is wParam and the notification code is the high word
        // of lParam.
        found->second->command(wparam, HIWORD(lparam));
        return TRUE;
    }
    if (message == WM_DESTROY) {
        open_windows().erase(found);
    }
    return FALSE;
}

}  // namespace

std::optional<ChosenFile> run_open_file_window(const OpenFileRequest& request,
                                               const DosPath& folder) {
    OpenFileWindow window(request, folder);
    DialogRequest dialog_request;
    dialog_request.owner = request.owner;
    dialog_request.procedure = open_file_procedure;
    // The procedure casts this back to the window, which stays valid because this function does
    // not return until the modal loop has ended.
    dialog_request.init_param = reinterpret_cast<LPARAM>(&window);
    dialog_request.modal = true;
    HWND dialog = build_dialog(
        dialog_request, open_file_template(request.title, !(request.flags & OFN_HIDEREADONLY)));
    // A dialog that could not be built gives the same empty result as a cancel.
    if (!dialog) {
        return std::nullopt;
    }
    run_modal_dialog(dialog, request.owner);
    return window.chosen();
}

}  // namespace platform
