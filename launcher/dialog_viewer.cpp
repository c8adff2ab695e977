/*
 * Turns the dialog command's arguments into a session with one task that shows the subject, then
 * reports the result as an exit status. The task writes into a Viewing that it shares by reference
 * with the entry function, and the reporting code reads it only after the session has been run. A
 * PNG path among the arguments selects the headless way, which runs the scheduler directly;
 * without one, a window run gets a test for the task's end and a way to quit it.
 */
#include "launcher/dialog_viewer.h"

#include <cstdio>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "launcher/dialog_subjects.h"
#include "launcher/screen_png.h"
#include "launcher/session_setup.h"
#include "launcher/window_run.h"
#include "user/message_box/box_window.h"
#include "user/message_box/message_boxes.h"
#include "win16.h"

namespace launcher {

namespace {

int report(const Viewing& viewing) {
    if (viewing.error.empty()) {
        return 0;
    }
    std::fprintf(stderr, "velora: %s\n", viewing.error.c_str());
    return 1;
}

// Drawn once everything is painted; a quit then ends what the task shows.
int save_headless(platform::Session& session, platform::TaskId task, const Viewing& viewing,
                  const std::filesystem::path& png) {
    // The task fills viewing while the scheduler runs it, so its error can be read only after this
    // call.
    session.scheduler().run_until_idle();
    int status = report(viewing);
    if (status == 0 && !save_screen_when_idle(session, png)) {
        status = 1;
    }
    // A subject still on the screen waits for input that never comes here; the second run lets the
    // task act on the quit before the session is destroyed.
    PostAppMessage(HTASK(task), WM_QUIT, 0, 0);
    session.scheduler().run_until_idle();
    return status;
}

int show_on_screen(platform::Session& session, platform::TaskId task, const Viewing& viewing,
                   const DialogOptions& dialog) {
    platform::Scheduler& scheduler = session.scheduler();
    bool shown =
        show_in_window(session, {.scale = dialog_window_scale,
                                 .screenshot = dialog.screenshot,
                                 .finished = [&] { return !scheduler.is_alive(task); },
                                 .end = [task] { PostAppMessage(HTASK(task), WM_QUIT, 0, 0); }});
    int status = report(viewing);
    // An error from the task is printed first; a failed window run only turns a status of 0 into
    // 1.
    if (status == 0 && !shown) {
        status = 1;
    }
    if (status == 0 && !dialog.screenshot.file && !viewing.outcome.empty()) {
        std::printf("%s\n", viewing.outcome.c_str());
    }
    return status;
}

std::string command_for(const DialogOptions& dialog) {
    switch (dialog.kind) {
        case DialogKind::Template:
            return "velora dialog " + dialog.module + " " + dialog.name;
        case DialogKind::MessageBox:
            return "velora dialog --message-box TEXT";
        case DialogKind::OpenFile:
            return "velora dialog --open-file";
    }
    return "velora dialog";
}

}  // namespace

int view_dialog(const Options& options) {
    std::string error;
    std::optional<DialogOptions> dialog = parse_dialog_options(options.arguments, error);
    if (!dialog) {
        std::fprintf(stderr, "velora: %s\n", error.c_str());
        return 2;
    }
    const bool headless = dialog->png.has_value();
    if (!headless && !display_available(options, command_for(*dialog))) {
        return 1;
    }
    std::optional<platform::SessionConfig> config = picture_session_config(options, headless);
    if (!config) {
        return 1;
    }
    platform::Session session(*config);
    if (headless) {
        // Drawn on the screen, as a person sees it, rather than printed.
        session.service<platform::MessageBoxes>().set_presenter(platform::present_in_window);
    }
    Viewing viewing;
    // The presenter is already set at this point, so a message box that the task opens is drawn on
    // the captured screen.
    platform::TaskId task = session.scheduler().start(
        {"VIEWER", [&] { return show_subject(*dialog, viewing, headless); }});
    return headless ? save_headless(session, task, viewing, *dialog->png)
                    : show_on_screen(session, task, viewing, *dialog);
}

}  // namespace launcher
