// The open-file dialog as a window: a modal dialog in the calling task, owned by the program's
// window. Typing a name and pressing Enter (or OK) takes it: a file is checked against the flags
// and handed back, a folder or drive ("..", "SUB", "D:") is opened, a pattern ("*.TXT") lists
// those files. Enter or a double click on a place opens it, on a file takes it; choosing a file
// type lists its files. A name the flags refuse is explained in a message box and the dialog
// stays up.
#pragma once

#include <optional>

#include "ext/commdlg/open_file_request.h"
#include "ext/commdlg/open_file_result.h"

namespace platform {

// Nothing when the user cancelled.
std::optional<ChosenFile> run_open_file_window(const OpenFileRequest& request,
                                               const DosPath& folder);

}  // namespace platform
