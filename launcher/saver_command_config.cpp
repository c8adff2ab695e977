/*
 * Opens a module's settings dialog in the host shell's task while the launcher drives the session
 * from outside, either until the dialog is drawn into a PNG file or through the window. The two
 * sides share one Configuring object, a local of configure_saver that the task holds by reference.
 * The task fills in the result or the failure text and sets `done` last; the launcher watches
 * `done` and looks at the failure before it reports success.
 */
#include <cstdio>

#include "launcher/desktop_picture.h"
#include "launcher/host_session.h"
#include "launcher/saver_command.h"
#include "launcher/saver_start.h"
#include "launcher/screen_png.h"
#include "launcher/session_setup.h"
#include "launcher/window_run.h"
#include "standins/velora/saver/saver_dialog.h"

namespace launcher {

namespace {

// What the host's task did: the dialog's end, or why it could not be shown.
struct Configuring {
    // Stays empty when the library could not be loaded, as the dialog is then never run.
    std::optional<velora_host::SaverDialogEnd> end;
    // Empty means no failure; configure_saver prints any text found here and returns 1.
    std::string failure;
    bool done = false;
};

void configure_in_host(const SaverOptions& saver, HWND owner, Configuring& configuring) {
    paint_desktop_colour();
    std::optional<velora_host::SaverLibrary> library =
        velora_host::SaverLibrary::load("Z:\\" + saver.module, configuring.failure);
    if (library) {
        configuring.end = velora_host::run_saver_dialog(*library, owner, configuring.failure);
    }
    // Set after a failed load as well, because the window's loop waits for it and would otherwise
    // go on with no dialog to show.
    configuring.done = true;
}

// Headless: the dialog is drawn, written to the file and then cancelled, so nothing is stored.
bool save_dialog(HostSession& session, const SaverOptions& saver, Configuring& configuring) {
    platform::Session& current = platform::Session::current();
    // Gives the host's task time to open the dialog and draw it.
    current.scheduler().run_until_idle();
    // The task is held inside the dialog while that is open, so `done` at this point means there
    // is nothing left to draw. A reason that the task has already given is kept; the text here
    // only fills an empty one.
    if (configuring.done) {
        if (configuring.failure.empty()) {
            configuring.failure = saver.module + "'s settings dialog closed before it was drawn";
        }
        return false;
    }
    bool saved = save_screen_when_idle(current, *saver.png);
    // A quit ends the modal dialog as cancelled; the host shell ends with it.
    end_host_task(session);
    // Lets the quit take effect before returning, since the task still refers to `configuring` in
    // the caller's frame. This happens whether or not the file could be saved.
    current.scheduler().run_until_idle();
    return saved;
}

// In the window; a screenshot ends the dialog as cancelled.
bool show_dialog_in_window(HostSession& session, const SaverOptions& saver,
                           const Configuring& configuring) {
    return show_in_window(platform::Session::current(),
                          {.scale = dialog_window_scale,
                           .screenshot = saver.screenshot,
                           .finished = [&configuring] { return configuring.done; },
                           .end = [&session] { end_host_task(session); }});
}

void report_shown(const SaverOptions& saver, const Configuring& configuring) {
    if (saver.png || saver.screenshot.file) {
        const std::filesystem::path& file = saver.png ? *saver.png : *saver.screenshot.file;
        std::printf("%s: settings dialog drawn; wrote %s\n", saver.module.c_str(), file.c_str());
    } else {
        // Only a confirmed dialog counts as stored; any other end is reported as no change.
        std::printf("%s: %s\n", saver.module.c_str(),
                    configuring.end == velora_host::SaverDialogEnd::Confirmed
                        ? "settings stored"
                        : "settings left as they were");
    }
}

}  // namespace

int configure_saver(const Options& options, const SaverOptions& saver) {
    const bool headless = saver.png.has_value();
    // A headless run needs no display, so the check is made only for the window.
    if (!headless && !display_available(options, "velora saver " + saver.module + " --config")) {
        return 1;
    }
    std::optional<platform::SessionConfig> config = picture_session_config(options, headless);
    if (!config) {
        return 1;
    }
    HostSession session(*config);
    set_up_saver_screen(saver);
    Configuring configuring;
    session.shell().in_host_task(
        [&] { configure_in_host(saver, session.shell().window(), configuring); });
    bool shown = headless ? save_dialog(session, saver, configuring)
                          : show_dialog_in_window(session, saver, configuring);
    // Looked at before `shown`: the window's loop also finishes when the task gave up, so `shown`
    // alone does not prove that a dialog appeared.
    if (!configuring.failure.empty()) {
        std::fprintf(stderr, "velora: %s\n", configuring.failure.c_str());
        return 1;
    }
    if (!shown) {
        return 1;
    }
    report_shown(saver, configuring);
    return 0;
}

}  // namespace launcher
