/*
 * Locates a program module, starts it with its raw command tail and follows its task to the end,
 * in a window when one is wanted and otherwise by driving the scheduler directly. Both ways finish
 * in exit_status, which reads the end record the scheduler keeps for the task.
 */
#include "launcher/run_program.h"

#include <cstdio>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "kernel/modules/module_registry.h"
#include "launcher/display_window.h"
#include "launcher/interactive_run.h"
#include "launcher/report.h"
#include "launcher/session_setup.h"

namespace launcher {

namespace {

int exit_status(const platform::Scheduler& scheduler, platform::TaskId task) {
    const platform::TaskEnd* end = scheduler.end_of(task);
    // Keeps the low byte of the code, so 259 becomes 3; a task without an end record counts as
    // failed.
    return end ? end->exit_code & 0xFF : 1;
}

}  // namespace

int run_program(const Options& options) {
    std::optional<platform::SessionConfig> prepared = prepared_session_config(options);
    if (!prepared) {
        return 1;
    }
    const platform::SessionConfig& config = *prepared;
    platform::Session session(config);
    auto& modules = session.service<platform::ModuleRegistry>();
    uint16_t dos_error = 0;
    std::optional<platform::LocatedFile> file = modules.locate(options.program, dos_error);
    if (!file) {
        report("no program " + options.program + " in " + config.package_dir.string());
        return 1;
    }
    uint16_t started = modules.start_program({*file, options.tail, 1, {}});
    // By the Win16 convention a result below 32 is an error number; from 32 up it is the instance
    // handle that task_of needs.
    if (started < 32) {
        report(options.program + " could not be started (error " + std::to_string(started) + ")");
        return 1;
    }
    platform::Scheduler& scheduler = session.scheduler();
    platform::TaskId task = modules.task_of(HINSTANCE(started));
    if (wants_window(options.headless, process_environment)) {
        std::optional<WindowEnd> end = run_program_in_window(session, task, options.program);
        // If the window ended for another reason than the program finishing, the status is 1 and
        // the program's own code is not consulted.
        return end == WindowEnd::Finished ? exit_status(scheduler, task) : 1;
    }
    if (!run_until_done(
            scheduler, [&] { return !scheduler.is_alive(task); }, options.program)) {
        return 1;
    }
    return exit_status(scheduler, task);
}

}  // namespace launcher
