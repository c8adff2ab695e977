// A registered window class: what every window created from it starts with.
#pragma once

#include <string>

#include "user/procedure/procedure_table.h"
#include "user/window/extra_bytes.h"
#include "win16/types.h"

namespace platform {

struct WindowClass {
    std::string name;  // as registered, case preserved
    ATOM atom = 0;
    HINSTANCE instance;
    bool global = false;
    UINT style = 0;
    ProcToken procedure = 0;
    int window_extra = 0;
    ExtraBytes extra{0};
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
    std::string menu_name;
    int window_count = 0;
};

}  // namespace platform
