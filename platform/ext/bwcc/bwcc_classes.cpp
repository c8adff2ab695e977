/*
 * Ties window class names to their procedures and registers or removes them as a set for one
 * library instance. The button classes share ButtonControl and one look; they differ in the
 * function that turns a style into a button kind. One table drives both registration and removal,
 * so a class added there is handled by both.
 */
#include "ext/bwcc/bwcc_classes.h"

#include <algorithm>
#include <array>

#include "ext/bwcc/chiselled_look.h"
#include "ext/bwcc/dialog_face.h"
#include "ext/bwcc/shade_control.h"
#include "user/controls/button_control.h"
#include "user/controls/control_procedure.h"
#include "win16/controls.h"
#include "win16/dialog.h"

namespace platform::bwcc {

namespace {

const ChiselledLook chiselled_look;

ButtonKind push_kind(DWORD style) {
    // Button types other than BS_DEFPUSHBUTTON become plain push buttons.
    return (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? ButtonKind::DefaultPush : ButtonKind::Push;
}
ButtonKind check_kind(DWORD) {
    return ButtonKind::AutoCheckBox;
}
ButtonKind radio_kind(DWORD) {
    return ButtonKind::RadioButton;
}

const ButtonFlavor push_flavor{chiselled_look, push_kind};
const ButtonFlavor check_flavor{chiselled_look, check_kind};
const ButtonFlavor radio_flavor{chiselled_look, radio_kind};

// The flavor is a template argument, so each one gets a factory function of its own that needs no
// extra parameter to know its flavor.
template <const ButtonFlavor& flavor>
std::unique_ptr<Control> make_button(HWND hwnd, const CREATESTRUCT&) {
    return std::make_unique<ButtonControl>(hwnd, flavor);
}

struct LibraryClass {
    const char* name;
    WNDPROC procedure;
    int window_extra;
};

// BorDlg needs DLGWINDOWEXTRA because DefDlgProc keeps its dialog state in those extra bytes.
const std::array library_classes{
    LibraryClass{"BorBtn", control_procedure<make_button<push_flavor>>, 0},
    LibraryClass{"BorCheck", control_procedure<make_button<check_flavor>>, 0},
    LibraryClass{"BorRadio", control_procedure<make_button<radio_flavor>>, 0},
    LibraryClass{"BorShade", control_procedure<make_control<ShadeControl>>, 0},
    LibraryClass{"BorDlg", grey_dialog_procedure, DLGWINDOWEXTRA},
};

bool register_one(HINSTANCE library, const LibraryClass& library_class) {
    WNDCLASS wc;
    // A global class can be used by the programs that load the library, not just by the library
    // itself.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = library_class.procedure;
    wc.cbWndExtra = library_class.window_extra;
    wc.hInstance = library;
    wc.lpszClassName = library_class.name;
    return RegisterClass(&wc) != 0;
}

}  // namespace

bool register_classes(HINSTANCE library) {
    bool registered = std::ranges::all_of(library_classes, [library](const LibraryClass& entry) {
        return register_one(library, entry);
    });
    if (!registered) {
        // Registration stops at the first failure, so some names may never have been registered;
        // UnregisterClass just fails for those, and its result is ignored.
        unregister_classes(library);
    }
    return registered;
}

void unregister_classes(HINSTANCE library) {
    for (const LibraryClass& entry : library_classes) {
        UnregisterClass(entry.name, library);
    }
}

}  // namespace platform::bwcc
