// The dialog viewer's task: on the empty desktop, shows one dialog template of a module with a
// procedure that only closes it (OK, Cancel, Esc, Enter), a message box, or the open-file dialog,
// and notes how it went. Drawn headless, a template is modeless so that the driver can capture it
// once everything is painted; the message box and the open-file dialog wait for their answer either
// way. A quit ends each of them.
#pragma once

#include <string>

#include "launcher/dialog_options.h"

namespace launcher {

struct Viewing {
    std::string error;    // why nothing could be shown; empty when it was
    std::string outcome;  // the user's answer, in words: "answered OK", "chose C:\A.TXT"
};

// The task's exit code: 0 when it was shown, 1 when not.
int show_subject(const DialogOptions& dialog, Viewing& viewing, bool headless);

}  // namespace launcher
