/*
 * Registers a callback for the current task and hands its token out as a procedure value; freeing
 * turns that value back into a token first.
 */
#include "kernel/core/scheduler.h"
#include "user/api/user_services.h"
#include "win16/procedure.h"

using namespace platform::user_api;

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) {
    platform::ProcToken token = procedures().make_instance(proc, platform::current_task_id());
    return token ? platform::ProcedureTable::as_value(token) : nullptr;
}

void FreeProcInstance(FARPROC proc) {
    procedures().free_instance(procedures().accept(proc));
}
