/*
 * Ties the shell's window to a library loaded at run time, and starts a screen saver after a spell
 * without user events. start loads the library, registers the window, reads the settings and
 * fetches the entry points that tick later calls through stored pointers; stop ends the timer
 * before the library is freed. An empty library_ marks the stopped state, in which tick and stop
 * return at once. While a saver runs, in_saver_ makes further ticks return too.
 */
#include "standins/velora/shell_support.h"

#include <cctype>

#include "kernel/core/windows_directory.h"
#include "standins/velora/saver/saver_library.h"

namespace velora_host {

namespace {

constexpr char PROFILE[] = "VELORA.INI";
constexpr char SECTION[] = "Velora";

bool profile_flag(const char* key) {
    // Room for three characters and the terminator; only the first one counts, so "Y" and "yes"
    // both switch the flag on, and a missing key reads as "n".
    char value[4];
    GetPrivateProfileString(SECTION, key, "n", value, sizeof value, PROFILE);
    return std::tolower(static_cast<unsigned char>(value[0])) == 'y';
}

template <typename Procedure>
Procedure by_ordinal(HINSTANCE library, WORD ordinal) {
    return reinterpret_cast<Procedure>(GetProcAddress(library, MAKEINTRESOURCE(ordinal)));
}

template <typename Procedure>
Procedure by_name(HINSTANCE library, const char* name) {
    return reinterpret_cast<Procedure>(GetProcAddress(library, name));
}

}  // namespace

ShellSupportSettings ShellSupportSettings::read() {
    ShellSupportSettings settings;
    settings.auto_raise = profile_flag("Auto Raise");
    settings.auto_raise_delay = static_cast<int16_t>(
        GetPrivateProfileInt(SECTION, "Auto Raise Delay", settings.auto_raise_delay, PROFILE));
    settings.restore_icons = profile_flag("Auto Raise Icons");
    char saver[128];
    GetPrivateProfileString(SECTION, "Saver", "", saver, sizeof saver, PROFILE);
    settings.saver = saver;
    settings.saver_delay_seconds = GetPrivateProfileInt(SECTION, "Saver Delay", 0, PROFILE);
    settings.group_icons = profile_flag("Group Icons");
    return settings;
}

// From the shell's own folder, the package drive: a bare name would be searched in the current
// directory first, where any file of that name would be run.
bool ShellSupport::start(HWND shell_window) {
    const std::string vellib = std::string(1, platform::package_drive_letter) + ":\\VELLIB.DLL";
    HINSTANCE library = LoadLibrary(vellib.c_str());
    // In 16-bit Windows LoadLibrary reports failure as a value below 32, not only as 0.
    if (library.value() < 32) {
        return false;
    }
    auto init = by_name<INITWINDOWHANDLEPROC>(library, "INITWINDOWHANDLE");
    if (!init || !init(shell_window)) {
        FreeLibrary(library);
        return false;
    }
    // The members are set only once the library has accepted the window, so a failed start leaves
    // them as they were.
    library_ = library;
    shell_ = shell_window;
    settings_ = ShellSupportSettings::read();
    has_event_ = by_ordinal<HASEVENTPROC>(library_, VELLIB_ORDINAL_HASEVENT);
    tick_auto_raise_ = by_ordinal<TICKAUTORAISEPROC>(library_, VELLIB_ORDINAL_TICKAUTORAISE);
    by_ordinal<OPTIONAUTORAISEPROC>(library_, VELLIB_ORDINAL_OPTIONAUTORAISE)(
        settings_.auto_raise_delay, settings_.restore_icons);
    by_ordinal<ENABLEAUTORAISEPROC>(library_, VELLIB_ORDINAL_ENABLEAUTORAISE)(shell_,
                                                                              settings_.auto_raise);
    subclass_ = by_ordinal<SUBCLASSPROGMANPROC>(library_, VELLIB_ORDINAL_SUBCLASSPROGMAN);
    unsubclass_ = by_ordinal<UNSUBCLASSPROGMANPROC>(library_, VELLIB_ORDINAL_UNSUBCLASSPROGMAN);
    follow_program_manager();
    if (settings_.auto_raise || settings_.saver_delay_seconds > 0 || settings_.group_icons) {
        timer_ = SetTimer(shell_, TIMER_ID, TICK_MS, nullptr) != 0;
    }
    return true;
}

// The library keeps one subclassing: a Program Manager that ended leaves it to be given back
// before the next one can be subclassed.
void ShellSupport::follow_program_manager() {
    if (!settings_.group_icons) {
        return;
    }
    if (progman_ && !IsWindow(progman_)) {
        unsubclass_(shell_);
        progman_ = HWND();
    }
    // While subclassing fails, progman_ stays empty and the next tick tries again.
    if (!progman_ && subclass_(shell_)) {
        progman_ = FindWindow("Progman", nullptr);
    }
}

void ShellSupport::tick() {
    if (!library_ || in_saver_) {
        return;
    }
    tick_auto_raise_(shell_);
    // Comes before the check of the saver delay, as Program Manager must be followed even when
    // that delay is 0.
    follow_program_manager();
    if (settings_.saver_delay_seconds == 0) {
        return;
    }
    // Idle time is counted in ticks of 100 ms: with a delay of 60 seconds, the 600th tick in a row
    // without an event reaches 60000 and starts the saver. An event sets the count back to 0.
    idle_ms_ = has_event_(shell_) ? 0 : idle_ms_ + TICK_MS;
    if (idle_ms_ >= settings_.saver_delay_seconds * 1000) {
        run_saver_now();
        idle_ms_ = 0;
        has_event_(shell_);
    }
}

void ShellSupport::run_saver_now() {
    in_saver_ = true;
    std::optional<SaverLibrary> saver = SaverLibrary::load(settings_.saver, saver_error_);
    // Only a saver that loads is counted as a run.
    if (saver) {
        ++saver_runs_;
        run_saver(*saver, saver_script, saver_error_);
    }
    in_saver_ = false;
}

// Program Manager's windows would otherwise keep calling into the unloaded library; a library
// without that export has subclassed nothing.
void ShellSupport::stop() {
    if (!library_) {
        return;
    }
    if (timer_) {
        KillTimer(shell_, TIMER_ID);
        timer_ = false;
    }
    if (auto unsubclass = by_name<UNSUBCLASSPROGMANPROC>(library_, "UNSUBCLASSPROGMAN")) {
        unsubclass(shell_);
    }
    progman_ = HWND();
    FreeLibrary(library_);
    library_ = HINSTANCE();
}

}  // namespace velora_host
