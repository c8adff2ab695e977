#include "user/controls/system_control_classes.h"

#include <array>

#include "user/controls/control_procedure.h"
#include "user/controls/static_control.h"
#include "user/window/class_registry.h"

namespace platform {

namespace {

struct SystemClass {
    const char* name;
    WNDPROC procedure;
};

const std::array system_classes{
    SystemClass{"static", control_procedure<make_control<StaticControl>>},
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
