/*
 * Shows a module's settings dialog and turns its result into confirmed, cancelled or a reason for
 * failure. The checks run in order, so the control library is loaded only for a module that has a
 * dialog procedure.
 */
#include "standins/velora/saver/saver_dialog.h"

namespace velora_host {

namespace {

constexpr char control_library[] = "BWCC.DLL";

// The custom-control library, loaded for as long as it lives.
class LoadedLibrary {
  public:
    explicit LoadedLibrary(const char* name) : instance_(LoadLibrary(name)) {}
    ~LoadedLibrary() {
        if (loaded()) {
            FreeLibrary(instance_);
        }
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // Values below 32 are LoadLibrary error codes, not handles, and must not be freed.
    bool loaded() const { return instance_.value() >= 32; }

  private:
    HINSTANCE instance_;
};

}  // namespace

std::optional<SaverDialogEnd> run_saver_dialog(const SaverLibrary& library, HWND owner,
                                               std::string& error) {
    // This calls the module's SAVERINIT; the title serves the error messages.
    const std::string title = library.describe().title;
    if (!library.dialog_procedure()) {
        error = "the screen saver \"" + title + "\" has no settings dialog (no SAVERDLGPROC)";
        return std::nullopt;
    }
    // Has to outlive the DialogBox call, because the dialog's controls use window classes of this
    // library. Every return below frees it.
    LoadedLibrary controls(control_library);
    if (!controls.loaded()) {
        error = std::string("cannot load ") + control_library +
                ", whose controls the screen savers' settings dialogs use";
        return std::nullopt;
    }
    int result =
        DialogBox(library.instance(), MAKEINTRESOURCE(1), owner, library.dialog_procedure());
    // DialogBox gives -1 when the dialog could not be created.
    if (result == -1) {
        error = "cannot show the settings dialog of \"" + title +
                "\": its template 1 is missing or names a class that is not registered";
        return std::nullopt;
    }
    // A quit while the dialog is up ends it with IDCANCEL, which is no confirmation.
    return result == 1 ? SaverDialogEnd::Confirmed : SaverDialogEnd::Cancelled;
}

}  // namespace velora_host
