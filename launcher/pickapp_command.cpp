/*
 * Starts PICKAPP in a new session on the DOS path of a host file and turns the outcome into an
 * exit status. The choice box is then handled in one of two ways: headless, where it is drawn or
 * reported and closed by a message, or in a window that stays up until the started programs have
 * ended. Both ways lead to a wait for PICKAPP's own task, because the exec log and the task's end
 * record are read after it. The policy for foreign programs is set before PICKAPP starts, so that
 * it covers what PICKAPP launches.
 */
#include "launcher/pickapp_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "kernel/dos/dos_machine.h"
#include "kernel/modules/command_line.h"
#include "kernel/modules/module_image.h"
#include "kernel/modules/module_registry.h"
#include "launcher/display_window.h"
#include "launcher/interactive_run.h"
#include "launcher/screen_png.h"
#include "launcher/session_setup.h"
#include "launcher/window_run.h"
#include "user/message_box/box_window.h"
#include "user/message_box/message_boxes.h"
#include "win16.h"

namespace launcher {

namespace {

struct PickappOptions {
    std::filesystem::path file;
    std::optional<std::filesystem::path> png;
    ScreenshotRequest screenshot;
};

// Walks the words once, filling `options` as it goes; a mistake returns nullopt with the reason in
// `error`, and the half-filled options are dropped. Rules that span several options wait until the
// loop is over.
std::optional<PickappOptions> parse(const std::vector<std::string>& arguments, std::string& error) {
    PickappOptions options;
    bool have_file = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool takes_value = argument == "--png" || is_screenshot_option(argument);
        // Checked before any value is read, so the reads of the next word below stay within the
        // vector.
        if (takes_value && i + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        if (argument == "--png") {
            options.png = arguments[++i];
        } else if (is_screenshot_option(argument)) {
            if (!apply_screenshot_option(argument, arguments[i + 1], options.screenshot, error)) {
                return std::nullopt;
            }
            // Steps over the value just applied; otherwise it would be taken for the file on the
            // next turn.
            ++i;
        } else if (argument.starts_with("-") || have_file) {
            // A second file and an unknown option both end here. A file whose name begins with a
            // dash has to be written with a path, such as ./-notes.txt.
            error = "pickapp expects one file and --png OUT.png or --screenshot OUT.png";
            return std::nullopt;
        } else {
            options.file = argument;
            have_file = true;
        }
    }
    if (!have_file) {
        error = "pickapp expects the file to choose a program for";
        return std::nullopt;
    }
    // Runs after the loop, so it does not matter whether --png comes before or after --screenshot.
    if (!check_screenshot_request(options.screenshot, options.png.has_value(), error)) {
        return std::nullopt;
    }
    return options;
}

// Finds the box by its window class alone; the null title matches any caption. The result is null
// when no such window exists, which callers use as the test for whether PICKAPP is showing a box.
HWND choice_box() {
    return FindWindow("BorDlg", nullptr);
}

// Whether the command line names a module file of this package, which WinExec runs.
bool runs_here(platform::ModuleRegistry& modules, const std::string& command_line) {
    platform::ProgramCommand command = platform::split_command_line(command_line);
    uint16_t error = 0;
    // `error` is only there to satisfy the call: a program that cannot be located simply counts as
    // not running here. One that is located must still be a module file.
    std::optional<platform::LocatedFile> file =
        modules.locate(platform::with_default_extension(command.program, ".EXE"), error);
    return file && platform::is_module_file(file->host_path);
}

// The command lines PICKAPP passed to WinExec that started no program of this package.
void show_commands_not_run(platform::ModuleRegistry& modules) {
    const std::vector<platform::ExecRecord> log = modules.exec_log();
    for (size_t i = 1; i < log.size(); ++i) {  // the first is PICKAPP itself
        if (!runs_here(modules, log[i].command_line)) {
            std::printf("PICKAPP starts: %s\n", log[i].command_line.c_str());
        }
    }
}

// The window's condition for finishing. The log also holds PICKAPP itself, so this stays false
// while its box is open, and then for as long as a chosen program runs.
bool started_programs_ended(platform::Session& session) {
    auto& modules = session.service<platform::ModuleRegistry>();
    for (const platform::ExecRecord& exec : modules.exec_log()) {
        platform::TaskId task = modules.task_of(HINSTANCE(exec.result));
        // An entry without a task counts as ended, so a command line that was logged but started
        // nothing does not keep the window open.
        if (task && session.scheduler().is_alive(task)) {
            return false;
        }
    }
    return true;
}

// Without a window: the box, when PICKAPP shows one, is drawn into the PNG file, or reported
// when there is no file to draw it into; either way it is then cancelled.
int run_headless(platform::Session& session, const std::optional<std::filesystem::path>& png) {
    // PICKAPP has to run up to the point where it waits for input before the search for its box
    // means anything.
    session.scheduler().run_until_idle();
    HWND box = choice_box();
    int status = 0;
    // With a file wanted, a missing box is a failure. Without one, a missing box is fine and the
    // status stays 0, while a box that nobody can see gives 1.
    if (png && !box) {
        std::fprintf(stderr, "velora: PICKAPP showed no choice box, so no picture was made\n");
        status = 1;
    } else if (png) {
        status = save_screen_when_idle(session, *png) ? 0 : 1;
    } else if (box) {
        std::fprintf(stderr,
                     "velora: PICKAPP's choice box needs a display; draw it with --png OUT.png\n");
        status = 1;
    }
    // Done after failures too: an open box would keep PICKAPP alive, and the caller goes on to
    // wait for its end. The message is only posted, so the scheduler has to run again for PICKAPP
    // to act on it.
    if (box) {
        PostMessage(box, WM_CLOSE, 0, 0);
        session.scheduler().run_until_idle();
    }
    return status;
}

}  // namespace

int run_pickapp_command(const Options& options) {
    std::string error;
    std::optional<PickappOptions> pickapp = parse(options.arguments, error);
    if (!pickapp) {
        std::fprintf(stderr, "velora: %s\n", error.c_str());
        return 2;
    }
    // Asking for a picture file means headless even where a display is available.
    const bool headless =
        pickapp->png.has_value() || !wants_window(options.headless, process_environment);
    std::optional<platform::SessionConfig> config = picture_session_config(options, headless);
    if (!config) {
        return 1;
    }
    platform::Session session(*config);
    if (headless) {
        session.service<platform::MessageBoxes>().set_presenter(platform::present_in_window);
    }
    // Needs the session above, since the lookup goes through the current DOS machine and its
    // drives. The path is made absolute first, so a bare file name is taken from the launcher's
    // current directory.
    std::optional<std::string> dos_file =
        platform::DosMachine::current().dos_path_of(std::filesystem::absolute(pickapp->file));
    if (!dos_file) {
        std::fprintf(stderr, "velora: %s is on no drive of the session (see --drive)\n",
                     pickapp->file.c_str());
        return 1;
    }
    auto& modules = session.service<platform::ModuleRegistry>();
    modules.set_foreign_program_policy(platform::ForeignProgramPolicy::LogOnly);
    std::string command = "PICKAPP " + *dos_file;
    // The result is either an instance handle or an error number. Only a handle leads to a task,
    // so when there is none the same value is printed as the error.
    UINT started = modules.exec(command, SW_SHOWNORMAL);
    platform::TaskId task = modules.task_of(HINSTANCE(static_cast<WORD>(started)));
    if (!task) {
        std::fprintf(stderr, "velora: PICKAPP.EXE could not be started (error %u)\n", started);
        return 1;
    }
    platform::Scheduler& scheduler = session.scheduler();
    int status = 0;
    if (headless) {
        status = run_headless(session, pickapp->png);
    } else {
        // The window outlives PICKAPP when a chosen program is still running. When the window is
        // to end first, `end` closes the box if there still is one.
        bool shown =
            show_in_window(session, {.scale = dialog_window_scale,
                                     .screenshot = pickapp->screenshot,
                                     .finished = [&] { return started_programs_ended(session); },
                                     .end =
                                         [] {
                                             if (HWND box = choice_box()) {
                                                 PostMessage(box, WM_CLOSE, 0, 0);
                                             }
                                         }});
        status = shown ? 0 : 1;
    }
    // Skipped when the task has already ended. Otherwise PICKAPP is run to its end here, so that
    // the log below is complete and an end record can exist.
    if (scheduler.is_alive(task) &&
        !run_until_done(
            scheduler, [&] { return !scheduler.is_alive(task); }, "PICKAPP")) {
        return 1;
    }
    show_commands_not_run(modules);
    const platform::TaskEnd* end = scheduler.end_of(task);
    // PICKAPP's good exit code is 1, not 0. Any other code, or no end record, gives 1 here and
    // overrides a `status` of 0 from the box or the window.
    if (!end || end->exit_code != 1) {
        return 1;  // it stopped at its start-up checks
    }
    return status;
}

}  // namespace launcher
