/*
 * Installs, removes and calls hooks in the session's HookChains, after turning each procedure into
 * a ProcToken. The older calls name a hook by kind and procedure and the Ex calls by handle, but
 * both work on the same chains.
 */
#include "kernel/core/session.h"
#include "user/hook/hook_chains.h"
#include "win16/hook.h"

namespace {

platform::HookChains& hooks() {
    return platform::Session::current().service<platform::HookChains>();
}

platform::ProcToken token_of(HOOKPROC procedure) {
    return platform::Session::current().service<platform::ProcedureTable>().accept(
        reinterpret_cast<FARPROC>(procedure));
}

}  // namespace

HOOKPROC SetWindowsHook(int kind, HOOKPROC procedure) {
    // Read before installing, since afterwards the new hook could be the first one.
    platform::ProcToken previous = hooks().first_procedure(kind);
    if (!hooks().install(kind, token_of(procedure))) {
        return nullptr;
    }
    return reinterpret_cast<HOOKPROC>(platform::ProcedureTable::as_value(previous));
}

BOOL UnhookWindowsHook(int kind, HOOKPROC procedure) {
    // This works only if the same procedure gives the same token as when it was installed.
    std::optional<HHOOK> hook = hooks().find(kind, token_of(procedure));
    return hook && hooks().remove(*hook) ? TRUE : FALSE;
}

LRESULT DefHookProc(int code, WPARAM wparam, LPARAM lparam, HOOKPROC*) {
    // With no handle to go by, the chain continues after the hook now running.
    return hooks().call_after_running(code, wparam, lparam);
}

HHOOK SetWindowsHookEx(int kind, HOOKPROC procedure, HINSTANCE, HTASK) {
    return hooks().install(kind, token_of(procedure));
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    return hooks().remove(hook) ? TRUE : FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam) {
    return hooks().call_after(hook, code, wparam, lparam);
}
