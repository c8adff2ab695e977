/*
 * Looks the token up in the current session's table at each call, so an instance freed since it
 * was stored is refused.
 */
#include "user/procedure/procedure_call.h"

#include "kernel/core/session.h"

namespace platform {

LRESULT call_window_procedure(ProcToken procedure, HWND hwnd, UINT message, WPARAM wparam,
                              LPARAM lparam) {
    auto proc = Session::current().service<ProcedureTable>().resolve_as<WNDPROC>(
        procedure, "a window procedure call");
    return proc ? proc(hwnd, message, wparam, lparam) : 0;
}

}  // namespace platform
