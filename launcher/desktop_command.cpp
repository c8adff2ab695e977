/*
 * Starts a host session with Program Manager in it, and either shows it in a window until it is
 * closed or saves one picture of the idle screen. The order matters: options are checked first,
 * then the session is created, the profile defaults are written, the host's window is placed, and
 * PROGMAN is started and given time to run before its window is looked up. Both ways of showing
 * end in the same shutdown, which closes Program Manager and waits for its task to end.
 */
#include "launcher/desktop_command.h"

#include <cstdio>
#include <optional>
#include <string>

#include "kernel/core/scheduler.h"
#include "kernel/modules/module_registry.h"
#include "launcher/display_window.h"
#include "launcher/host_session.h"
#include "launcher/screen_png.h"
#include "launcher/session_setup.h"
#include "launcher/window_run.h"
#include "standins/velora/saver/saver_pace.h"
#include "win16.h"

namespace launcher {

namespace {

struct DesktopOptions {
    std::string choose_icon;  // the group whose icon chooser opens at start, or empty
    std::optional<std::filesystem::path> png;
    ScreenshotRequest screenshot;
};

// Each accepted option takes exactly one value, so the loop reads pairs and the index moves past
// the value inside the body. With --png as the last word there is no value left, and the error is
// "--png needs a value".
std::optional<DesktopOptions> parse(const std::vector<std::string>& arguments, std::string& error) {
    DesktopOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool takes_value =
            argument == "--png" || argument == "--choose-icon" || is_screenshot_option(argument);
        if (!takes_value) {
            error =
                "desktop takes --choose-icon GROUP and --png OUT.png or --screenshot OUT.png "
                "(got " +
                argument + ")";
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (argument == "--png") {
            options.png = value;
        } else if (argument == "--choose-icon") {
            options.choose_icon = value;
        } else if (!apply_screenshot_option(argument, value, options.screenshot, error)) {
            return std::nullopt;
        }
    }
    // Checked after the loop because --png and the screenshot options may come in any order.
    if (!check_screenshot_request(options.screenshot, options.png.has_value(), error)) {
        return std::nullopt;
    }
    return options;
}

// The shell's settings that the desktop turns on unless VELORA.INI says otherwise.
void default_shell_settings() {
    struct Default {
        const char* key;
        const char* value;
    };
    static constexpr Default DEFAULTS[] = {
        {"Group Icons", "y"}, {"Auto Raise", "y"}, {"Saver", "FADE.SAV"}, {"Saver Delay", "60"}};
    for (const Default& setting : DEFAULTS) {
        // Only the returned length matters, so eight bytes are enough even when a longer value is
        // cut short. A length of 0 means no value was found and the default is written; a value
        // already there stays as it is.
        char value[8];
        if (GetPrivateProfileString("Velora", setting.key, "", value, sizeof value, "VELORA.INI") ==
            0) {
            WritePrivateProfileString("Velora", setting.key, setting.value, "VELORA.INI");
        }
    }
}

// Compares whole window titles, case included. The callback captures nothing, as a plain function
// pointer requires, so the title and the result travel through the LPARAM. The result is null when
// no title matches; with duplicates the first one enumerated wins, because FALSE stops the search.
HWND group_titled(HWND progman, const std::string& title) {
    struct Search {
        const std::string* title;
        HWND found;
    } search{&title, HWND()};
    EnumChildWindows(
        progman,
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            char text[128] = {};
            GetWindowText(window, text, sizeof text);
            if (*s->title == text) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What "&Icon..." on the group's system menu does; the group must be subclassed already.
bool open_icon_chooser(HWND progman, const std::string& title) {
    HWND group = group_titled(progman, title);
    if (!group) {
        std::fprintf(stderr, "velora: Program Manager has no group \"%s\"\n", title.c_str());
        return false;
    }
    // Posted, not sent: the call returns at once, and the command is handled later, when the
    // group's messages are processed.
    PostMessage(group, WM_SYSCOMMAND, 200, 0);
    return true;
}

}  // namespace

int run_desktop_command(const Options& options) {
    std::string error;
    std::optional<DesktopOptions> desktop = parse(options.arguments, error);
    if (!desktop) {
        std::fprintf(stderr, "velora: %s\n", error.c_str());
        return 2;
    }
    const bool headless =
        desktop->png.has_value() || !wants_window(options.headless, process_environment);
    // With neither a window nor a picture file there would be nowhere to show the desktop, so the
    // command ends before a session is created.
    if (headless && !desktop->png) {
        display_available(options, "velora desktop");
        return 1;
    }
    std::optional<platform::SessionConfig> config = picture_session_config(options, headless);
    if (!config) {
        return 1;
    }
    HostSession host(*config);
    platform::Scheduler& scheduler = platform::Session::current().scheduler();
    default_shell_settings();
    // Shown to a person, the saver keeps its pace and its last picture until the user acts.
    host.shell().shell_support().saver_script = {
        .hold_last_picture = true, .calls_per_second = velora_host::configured_calls_per_second()};
    // Beside Program Manager rather than under it, so that auto-raise can bring either up.
    host.shell().in_host_task([&host] {
        MoveWindow(host.shell().window(), 340, 300, 300, 180, TRUE);
        ShowWindow(host.shell().window(), SW_SHOWNORMAL);
    });
    auto& modules = platform::Session::current().service<platform::ModuleRegistry>();
    UINT started = modules.exec("PROGMAN", SW_SHOWNORMAL);
    // exec() gives one number for both an instance and an error; the task lookup tells them apart,
    // and finding no task counts as a failed start.
    platform::TaskId progman_task = modules.task_of(HINSTANCE(static_cast<WORD>(started)));
    if (!progman_task) {
        std::fprintf(stderr, "velora: PROGMAN.EXE could not be started (error %u)\n", started);
        return 1;
    }
    // The shell's timer finds Program Manager and subclasses its groups.
    scheduler.run_for(2 * velora_host::ShellSupport::TICK_MS);
    // Looked up only after the run above, which gives Program Manager time to create its window
    // and the shell time to subclass the groups that open_icon_chooser() relies on.
    HWND progman = FindWindow("Progman", nullptr);
    if (!desktop->choose_icon.empty() && !open_icon_chooser(progman, desktop->choose_icon)) {
        return 1;
    }
    // Either side can end the session: Program Manager's task is gone, or the host shell's window
    // is null or destroyed.
    auto finished = [&] {
        return !scheduler.is_alive(progman_task) || !host.shell().window() ||
               !IsWindow(host.shell().window());
    };
    int status = 0;
    if (headless) {
        status = save_screen_when_idle(platform::Session::current(), *desktop->png) ? 0 : 1;
    } else {
        status = show_in_window(platform::Session::current(),
                                {.screenshot = desktop->screenshot,
                                 .finished = finished,
                                 .end = [&] { PostMessage(progman, WM_CLOSE, 0, 0); }})
                     ? 0
                     : 1;
    }
    // Reached whether showing succeeded or failed, and after a picture has been taken. The close
    // request is only posted, so the run_until() below must let the task process it before `host`
    // is destroyed.
    PostMessage(progman, WM_CLOSE, 0, 0);
    host.shell().quit();
    host.run_until([&] { return !scheduler.is_alive(progman_task); });
    return status;
}

}  // namespace launcher
