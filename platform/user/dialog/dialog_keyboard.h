// The dialog keyboard: Tab, the arrow keys, Enter, Esc and mnemonics, for the messages a dialog's
// message loop hands to IsDialogMessage. Any other message of the dialog is translated and
// dispatched as the loop would have done.
#pragma once

#include "win16/message.h"

namespace platform {

// False when the message is not for the dialog or one of its controls.
bool handle_dialog_message(HWND dialog, const MSG& msg);

}  // namespace platform
