// Calling a window procedure held as a token, in the calling task's context.
#pragma once

#include "user/procedure/procedure_table.h"
#include "win16/window.h"

namespace platform {

// 0 when the token no longer names a procedure (the fault is recorded by the table).
LRESULT call_window_procedure(ProcToken procedure, HWND hwnd, UINT message, WPARAM wparam,
                              LPARAM lparam);

}  // namespace platform
