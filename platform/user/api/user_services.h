// The USER services of the running session, for the API functions.
#pragma once

#include "kernel/core/session.h"
#include "user/message/message_system.h"
#include "user/paint/painter.h"
#include "user/procedure/procedure_table.h"
#include "user/timer/timer_set.h"
#include "user/window/class_registry.h"
#include "user/window/window_manager.h"

namespace platform::user_api {

// Gives the API functions short names for the current session's services. The session is looked up
// afresh on each call, so no reference is kept from one session to the next.
inline Session& session() {
    return Session::current();
}
inline WindowManager& windows() {
    return session().service<WindowManager>();
}
inline ClassRegistry& classes() {
    return session().service<ClassRegistry>();
}
inline MessageSystem& messages() {
    return session().service<MessageSystem>();
}
inline ProcedureTable& procedures() {
    return session().service<ProcedureTable>();
}
inline TimerSet& timers() {
    return session().service<TimerSet>();
}
inline Painter& painter() {
    return session().service<Painter>();
}
// The result can be null, which is how IsWindow tells that a handle names no window.
inline Window* window(HWND hwnd) {
    return windows().find(hwnd);
}

}  // namespace platform::user_api
