/*
 * Ties each built-in class name to a window procedure and hands the pairs to the class registry.
 * Every procedure is a template instance with a factory as its argument, so the control type is
 * fixed at compile time and a plain function pointer is enough.
 */
#include "user/controls/system_control_classes.h"

#include <array>

#include "user/controls/button_control.h"
#include "user/controls/control_procedure.h"
#include "user/controls/edit_control.h"
#include "user/controls/list_box_control.h"
#include "user/controls/scroll_bar_control.h"
#include "user/controls/standard_button_look.h"
#include "user/controls/static_control.h"
#include "user/window/class_registry.h"

namespace platform {

namespace {

// Buttons need a factory of their own because ButtonControl takes a flavor besides the window.
std::unique_ptr<Control> make_button(HWND hwnd, const CREATESTRUCT&) {
    return std::make_unique<ButtonControl>(hwnd, standard_button_flavor());
}

struct SystemClass {
    const char* name;
    WNDPROC procedure;
};

// The array's size is deduced, so a further class needs only another row here.
const std::array system_classes{
    SystemClass{"static", control_procedure<make_control<StaticControl>>},
    SystemClass{"button", control_procedure<make_button>},
    SystemClass{"edit", control_procedure<make_control<EditControl>>},
    SystemClass{"listbox", control_procedure<make_control<ListBoxControl>>},
    SystemClass{"scrollbar", control_procedure<make_control<ScrollBarControl>>},
};

}  // namespace

void register_system_control_classes(ClassRegistry& classes) {
    for (const SystemClass& system_class : system_classes) {
        WNDCLASS wc;
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = system_class.procedure;
        wc.lpszClassName = system_class.name;
        classes.register_class(wc);
    }
}

}  // namespace platform
