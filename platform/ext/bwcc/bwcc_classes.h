// The custom-control library's window classes, registered as global classes of the library's
// instance while it is loaded: "BorBtn" (push or default push button by its BS_ style),
// "BorCheck" (always an automatic check box), "BorRadio" (always a plain radio button, which
// leaves checking to the dialog), "BorShade" (a passive box or line), and the dialog class
// "BorDlg", a standard dialog on the library's grey face (dialog_face.h) with the dialog window
// extra bytes.
#pragma once

#include "win16/window.h"

namespace platform::bwcc {

// False when a class could not be registered; those registered so far are removed again.
bool register_classes(HINSTANCE library);
void unregister_classes(HINSTANCE library);

}  // namespace platform::bwcc
