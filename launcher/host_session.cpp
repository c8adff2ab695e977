/*
 * Boots a session with a shell on its scheduler and console; both must exist before shell_, so the
 * order of the members in the class matters.
 */
#include "launcher/host_session.h"

#include "launcher/interactive_run.h"

namespace launcher {

HostSession::HostSession(const platform::SessionConfig& config)
    : session_(config), shell_(session_.scheduler(), console_) {
    shell_.use_shell_support();
}

bool HostSession::run_until(const std::function<bool()>& done) {
    return run_until_done(session_.scheduler(), done, "the session");
}

void end_host_task(HostSession& session) {
    PostAppMessage(GetWindowTask(session.shell().window()), WM_QUIT, 0, 0);
}

}  // namespace launcher
