#include "launcher/dialog_viewer.h"

#include <cctype>
#include <cstdio>

#include "display/headless_display.h"
#include "display/sdl_display.h"
#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "launcher/session_setup.h"
#include "win16.h"

namespace launcher {

namespace {

BOOL closing_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    if (message == WM_COMMAND && (wparam == IDOK || wparam == IDCANCEL)) {
        EndDialog(dialog, wparam);
        return TRUE;
    }
    return FALSE;
}

// A name of digits only is a template number.
LPCSTR template_name(const std::string& name) {
    bool number = !name.empty() && name.size() <= 5 &&
                  std::all_of(name.begin(), name.end(),
                              [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    return number && std::stoul(name) <= 0xFFFF
               ? MAKEINTRESOURCE(static_cast<WORD>(std::stoul(name)))
               : name.c_str();
}

// What the viewer's task found; an empty error when the dialog is up (or was).
struct Viewing {
    std::string error;
    bool shown = false;
};

// The task that shows the dialog: modal in a window, modeless (so the driver can capture it
// once everything is painted) when headless.
int show_dialog(const Options& options, Viewing& viewing, bool headless) {
    // The custom-control library registers the dialog classes many templates name.
    LoadLibrary("BWCC.DLL");
    HINSTANCE module = LoadLibrary(options.program.c_str());
    if (module.value() < 32) {
        viewing.error = "cannot load the module " + options.program;
        return 1;
    }
    const std::string missing = options.program + " has no dialog " + options.dialog +
                                " that can be shown (a class it names may be missing)";
    if (!headless) {
        viewing.shown = true;
        if (DialogBox(module, template_name(options.dialog), HWND(), closing_procedure) == -1) {
            viewing.error = missing;
        }
        return 0;
    }
    HWND dialog = CreateDialog(module, template_name(options.dialog), HWND(), closing_procedure);
    if (!dialog) {
        viewing.error = missing;
        return 1;
    }
    ShowWindow(dialog, SW_SHOWNORMAL);
    viewing.shown = true;
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        if (!IsDialogMessage(dialog, &msg)) {
            DispatchMessage(&msg);
        }
    }
    DestroyWindow(dialog);
    return 0;
}

int report(const Viewing& viewing) {
    if (viewing.error.empty()) {
        return 0;
    }
    std::fprintf(stderr, "velora: %s\n", viewing.error.c_str());
    return 1;
}

int save_headless(platform::Session& session, platform::TaskId task, const Viewing& viewing,
                  const std::filesystem::path& png) {
    session.scheduler().run_until_idle();
    int status = report(viewing);
    if (status == 0 && !save_screen_when_idle(session, png)) {
        status = 1;
    }
    PostAppMessage(HTASK(task), WM_QUIT, 0, 0);
    session.scheduler().run_until_idle();
    return status;
}

}  // namespace

bool save_screen_when_idle(platform::Session& session, const std::filesystem::path& png) {
    session.scheduler().run_until_idle();
    auto& display = session.service<platform::display::HeadlessDisplay>();
    if (std::optional<std::string> failure = display.save_png(png)) {
        std::fprintf(stderr, "velora: cannot write %s: %s\n", png.c_str(), failure->c_str());
        return false;
    }
    return true;
}

bool show_in_window(platform::Session& session, const std::function<bool()>& finished) {
    auto& display = session.service<platform::display::SdlDisplay>();
    if (std::optional<std::string> failure = display.open(2)) {
        std::fprintf(stderr, "velora: cannot open the window: %s\n", failure->c_str());
        return false;
    }
    display.drive(finished);
    return true;
}

int view_dialog(const Options& options) {
    std::optional<platform::SessionConfig> prepared = prepared_session_config(options);
    if (!prepared) {
        return 1;
    }
    platform::SessionConfig config = *prepared;
    const bool headless = options.png.has_value();
    if (headless) {
        // A picture is drawn the same way every time.
        config.clock = platform::ClockMode::Virtual;
        config.scheduling = platform::SchedulingMode::Deterministic;
    }
    platform::Session session(config);
    Viewing viewing;
    platform::TaskId task = session.scheduler().start(
        {"VIEWER", [&] { return show_dialog(options, viewing, headless); }});
    if (headless) {
        return save_headless(session, task, viewing, *options.png);
    }
    if (!show_in_window(session, [&] { return !session.scheduler().is_alive(task); })) {
        return 1;
    }
    return report(viewing);
}

}  // namespace launcher
