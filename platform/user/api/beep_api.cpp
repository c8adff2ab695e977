/*
 * Records a beep's type and the calling task's id in the session's BeepLog.
 */
#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "user/sound/beep_log.h"
#include "win16/message_box.h"

void MessageBeep(UINT type) {
    platform::Session::current().service<platform::BeepLog>().add(
        {type, platform::current_task_id()});
}
