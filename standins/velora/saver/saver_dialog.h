// The settings dialog of a loaded module: its template 1 ("DIALOGBOX") from the module's own
// resources, run modally over a window of the host with the module's SAVERDLGPROC, with the
// custom-control library loaded for the dialog's time because the modules name its classes
// without importing it.
#pragma once

#include <optional>
#include <string>

#include "standins/velora/saver/saver_library.h"

namespace velora_host {

enum class SaverDialogEnd : uint8_t {
    Confirmed,  // ended with 1: the settings were stored
    Cancelled,  // ended with 0
};

// Nothing, with the reason for the user, when the dialog could not be shown.
std::optional<SaverDialogEnd> run_saver_dialog(const SaverLibrary& library, HWND owner,
                                               std::string& error);

}  // namespace velora_host
