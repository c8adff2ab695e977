/*
 * Runs INSTALL.EXE from a folder that stands in for drive A:, either unattended or in a window.
 * Arguments are parsed and checked first, then the drive is added to the configuration, the
 * session is built and the task started. Both modes watch the task's dialogs through dialog_up,
 * swap disks through insert_asked_disk, and learn of success from the text of a message box.
 * HeadlessInstall also answers the dialogs and boxes itself, while run_in_window leaves the
 * answers to the user.
 */
#include "launcher/install_command.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "kernel/dos/dos_machine.h"
#include "kernel/modules/module_registry.h"
#include "launcher/screenshot_request.h"
#include "launcher/session_setup.h"
#include "launcher/window_run.h"
#include "user/message_box/box_buttons.h"
#include "user/message_box/box_window.h"
#include "user/message_box/message_boxes.h"
#include "win16.h"

namespace launcher {

namespace {

namespace fs = std::filesystem;

// Compared for exact equality with the message box text in both modes. A different wording would
// make a finished installation count as failed, and headless it would be taken for an unanswerable
// box.
constexpr const char* completion_text = "Application installation complete.";

struct InstallOptions {
    fs::path disk1 = ".";
    // Empty only while parsing: parse() fills in a default before it returns, and later code
    // dereferences it without a check.
    std::optional<fs::path> disks;
    bool yes = false;
    ScreenshotRequest screenshot;
};

std::optional<InstallOptions> parse(const std::vector<std::string>& arguments, std::string& error) {
    InstallOptions options;
    bool have_disk = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Checked ahead of the branches, so those that read arguments[i + 1] can rely on it being
        // there.
        bool takes_value = argument == "--disks" || is_screenshot_option(argument);
        if (takes_value && i + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        if (argument == "--yes") {
            options.yes = true;
        } else if (argument == "--disks") {
            options.disks = arguments[++i];
        } else if (is_screenshot_option(argument)) {
            if (!apply_screenshot_option(argument, arguments[i + 1], options.screenshot, error)) {
                return std::nullopt;
            }
            ++i;
        } else if (argument.starts_with("-") || have_disk) {
            error = "install expects the folder of disk 1 and --yes, --disks DIR or --screenshot";
            return std::nullopt;
        } else {
            options.disk1 = argument;
            have_disk = true;
        }
    }
    if (options.yes && options.screenshot.file) {
        error = "--screenshot shows the window, which --yes does without";
        return std::nullopt;
    }
    if (!check_screenshot_request(options.screenshot, false, error)) {
        return std::nullopt;
    }
    options.disk1 = fs::absolute(options.disk1).lexically_normal();
    // A trailing slash or the default "." leaves an empty filename after normalization. Dropping
    // it makes parent_path() below mean the folder that holds the disk: "/srv/DISK1/" becomes
    // "/srv/DISK1", and the disks default to "/srv" rather than to "/srv/DISK1".
    if (options.disk1.filename().empty()) {
        options.disk1 = options.disk1.parent_path();
    }
    options.disks = fs::absolute(options.disks.value_or(options.disk1.parent_path()));
    if (!fs::is_regular_file(options.disk1 / "INSTALL.EXE")) {
        error = options.disk1.string() +
                " holds no INSTALL.EXE: give the folder of disk 1 (velora mkdisks DIR makes them)";
        return std::nullopt;
    }
    return options;
}

std::string text_of(HWND hwnd) {
    // Longer texts are cut to 255 characters and the closing null.
    char text[256] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// INSTALL's dialog that is up and waits for the user: the target directory (200), a disk (11)
// or a copy error (4001).
HWND dialog_up(platform::TaskId task) {
    struct Search {
        platform::TaskId task;
        HWND found;
    } search{task, HWND()};
    // The lambda must capture nothing to serve as a plain callback, so the search state travels
    // through the LPARAM. Returning FALSE ends the enumeration at the first match.
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            bool ours =
                IsWindowVisible(hwnd) && platform::TaskId(GetWindowTask(hwnd).value()) == s->task;
            if (ours && (GetDlgItem(hwnd, 200) || GetDlgItem(hwnd, 11) ||
                         (GetDlgItem(hwnd, 4001) && GetDlgItem(hwnd, 4)))) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Disk "Velora Disk n" is the folder DISKn below the disks' folder.
std::optional<fs::path> disk_folder(const fs::path& disks, const std::string& label) {
    // For "Velora Disk 2" the last non-digit is the space at index 11, so the number is "2" and
    // the folder "DISK2". A label of digits alone is used whole, and one that does not end in a
    // digit gives nothing.
    size_t digits = label.find_last_not_of("0123456789");
    std::string number = label.substr(digits == std::string::npos ? 0 : digits + 1);
    if (number.empty()) {
        return std::nullopt;
    }
    fs::path folder = disks / ("DISK" + number);
    return fs::is_directory(folder) ? std::optional<fs::path>(folder) : std::nullopt;
}

// Swaps the disk the prompt asks for into A:; false when there is none to swap in.
bool insert_asked_disk(HWND prompt, const fs::path& disks, std::optional<fs::path>& in_drive) {
    std::optional<fs::path> folder = disk_folder(disks, text_of(GetDlgItem(prompt, 12)));
    // Being asked for the disk that is already in the drive counts as a failure too, since
    // inserting it again would change nothing. The headless run relies on this to stop instead of
    // confirming the same prompt forever.
    if (!folder || folder == in_drive) {
        return false;
    }
    platform::DosMachine::current().insert_media('A', *folder);
    in_drive = folder;
    return true;
}

// Drives INSTALL without a user. Message boxes reach answer() through the presenter while tasks
// run; dialogs are found and handled by run() between turns. The presenter captures `this` and the
// session and options are held by reference, so the object must stay where it is during run().
class HeadlessInstall {
  public:
    HeadlessInstall(platform::Session& session, platform::TaskId task,
                    const InstallOptions& options)
        : session_(session), task_(task), options_(options), in_drive_(options.disk1) {
        session_.service<platform::MessageBoxes>().set_presenter(
            [this](const platform::MessageBoxRecord& box) { return answer(box); });
    }

    // True when INSTALL completed.
    bool run() {
        platform::Scheduler& scheduler = session_.scheduler();
        int quiet_rounds = 0;
        while (failure_.empty() && scheduler.is_alive(task_)) {
            // Returns when there is something to decide: a failure noted by answer(), the end of
            // the task, or a dialog to act on. It can also return idle with none of these, which
            // the last two branches below handle.
            platform::RunResult result = scheduler.run_until([&] {
                return !failure_.empty() || !scheduler.is_alive(task_) || dialog_up(task_);
            });
            if (!failure_.empty() || !scheduler.is_alive(task_)) {
                break;
            }
            if (HWND dialog = dialog_up(task_)) {
                act_on(dialog);
                // The OK was only posted, so the dialog is still up. Waiting until it is hidden
                // keeps the next round from answering it twice; a failure set by act_on ends the
                // wait at once.
                scheduler.run_until([&] { return !failure_.empty() || !IsWindowVisible(dialog); });
                // Only idle rounds in a row count: 500 sleeps of 20 ms allow about ten seconds
                // without a dialog before the run gives up.
                quiet_rounds = 0;
            } else if (result.outcome == platform::RunOutcome::Idle && quiet_rounds++ < 500) {
                // Only a timer can go on from here (INSTALL looks after Program Manager).
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            } else {
                failure_ = "INSTALL stopped making progress:\n" + result.describe();
            }
        }
        if (!failure_.empty()) {
            std::fprintf(stderr,
                         "velora: the installation needs an answer --yes cannot give:\n%s\n",
                         failure_.c_str());
            // INSTALL may still be waiting in a dialog or box, so its task is ended here.
            scheduler.stop_all();
            return false;
        }
        // A task that ended without showing the completion text also gives false.
        return completed_;
    }

  private:
    int answer(const platform::MessageBoxRecord& box) {
        // The low four bits of the style select the set of buttons; icon and default-button flags
        // lie above them.
        UINT buttons = box.style & 0x000F;
        if (box.text == completion_text) {
            completed_ = true;
        } else if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) {
            // Yes lets the installation go on, whichever button the box has as its default.
            return IDYES;
        } else if (failure_.empty()) {
            // Only the first unexpected box is kept as the reason. The box still gets its default
            // button below, so that the call which raised it can return.
            failure_ = box.shown_caption + ": " + box.text;
        }
        return platform::default_button_of(box.style);
    }

    void act_on(HWND dialog) {
        if (GetDlgItem(dialog, 200)) {
            // Confirms the target directory as the dialog already shows it.
            PostMessage(dialog, WM_COMMAND, IDOK, 0);
        } else if (GetDlgItem(dialog, 11)) {
            if (insert_asked_disk(dialog, *options_.disks, in_drive_)) {
                PostMessage(dialog, WM_COMMAND, IDOK, 0);
            } else {
                failure_ = text_of(GetDlgItem(dialog, 110)) + ": " +
                           text_of(GetDlgItem(dialog, 12)) + " (no folder DISKn for it below " +
                           options_.disks->string() + ")";
            }
        } else {
            failure_ = text_of(dialog) + ": " + text_of(GetDlgItem(dialog, 4001));
        }
    }

    platform::Session& session_;
    platform::TaskId task_;
    const InstallOptions& options_;
    std::optional<fs::path> in_drive_;
    // Empty means no failure. It is also the stop signal that the conditions in run() test.
    std::string failure_;
    bool completed_ = false;
};

bool run_in_window(platform::Session& session, platform::TaskId task,
                   const InstallOptions& options) {
    bool completed = false;
    session.service<platform::MessageBoxes>().set_presenter(
        [&completed](const platform::MessageBoxRecord& box) {
            // Once true it stays true, so later boxes cannot undo it.
            completed = completed || box.text == completion_text;
            return platform::present_in_window(box);
        });
    std::optional<fs::path> in_drive = options.disk1;
    // The finished check runs repeatedly while a prompt stays up; remembering the window limits
    // the swap to one try per prompt. The user still presses OK, and a missing disk just leaves
    // the prompt standing.
    HWND prompt_seen;
    bool ending = false;  // the screenshot is saved: INSTALL is stopped where it stands
    bool shown = show_in_window(
        session, {.scale = dialog_window_scale,
                  .screenshot = options.screenshot,
                  .finished =
                      [&] {
                          // A disk the prompt asks for that is among the disks goes in.
                          HWND dialog = dialog_up(task);
                          if (dialog && GetDlgItem(dialog, 11) && dialog != prompt_seen) {
                              prompt_seen = dialog;
                              insert_asked_disk(dialog, *options.disks, in_drive);
                          }
                          return ending || !session.scheduler().is_alive(task);
                      },
                  .end = [&ending] { ending = true; }});
    // Reached with a live task when the window run ends before INSTALL does, for instance after
    // the screenshot.
    if (session.scheduler().is_alive(task)) {
        session.scheduler().stop_all();
    }
    // With a screenshot requested, a successful window run is enough, as INSTALL is then stopped
    // before it can complete.
    return shown && (completed || options.screenshot.file.has_value());
}

}  // namespace

int run_install_command(const Options& options) {
    std::string error;
    std::optional<InstallOptions> install = parse(options.arguments, error);
    if (!install) {
        std::fprintf(stderr, "velora: %s\n", error.c_str());
        return 2;
    }
    bool headless = install->yes;
    if (!headless && !display_available(options, "velora install DISK1 --yes")) {
        return 1;
    }
    // Real time either way, so that the installed files carry today's date; headless, the
    // tasks run whenever they can, and the answers come between their turns.
    std::optional<platform::SessionConfig> config = prepared_session_config(options);
    if (!config) {
        return 1;
    }
    if (headless) {
        config->scheduling = platform::SchedulingMode::Deterministic;
    }
    // Has to precede the construction of the session, which takes its drives from this
    // configuration.
    config->drives.push_back({'A', install->disk1, platform::DriveType::Removable});
    platform::Session session(*config);
    auto& modules = session.service<platform::ModuleRegistry>();
    platform::ProgramLaunch launch{
        {"A:\\INSTALL.EXE", install->disk1 / "INSTALL.EXE"}, "", 1, "A:\\"};
    // The result serves twice: as the instance handle from which the task is looked up, and, if
    // there is no such task, as the error number in the message.
    uint16_t started = modules.start_program(launch);
    platform::TaskId task = modules.task_of(HINSTANCE(started));
    if (!task) {
        std::fprintf(stderr, "velora: INSTALL.EXE could not be started (error %u)\n", started);
        return 1;
    }
    bool completed = headless ? HeadlessInstall(session, task, *install).run()
                              : run_in_window(session, task, *install);
    if (headless && completed) {
        std::puts("Velora is installed in C:\\VELORA.");
    }
    return completed ? 0 : 1;
}

}  // namespace launcher
