// The host shell's use of VELLIB: the library is loaded once the shell's main window exists and
// the window is registered with it; one timer on that window ticks auto-raise and watches, through
// HASEVENT, how long the user has been idle, and starts the screen saver once that reaches the
// delay the user set. Before the window goes away, Program Manager's windows are given back and
// the library is unloaded.
//
// The settings are read once at start-up from VELORA.INI, section "Velora":
//   Auto Raise=y|n          Auto Raise Delay=<ticks>      Auto Raise Icons=y|n
//   Saver=<module, e.g. FADE.SAV>                         Saver Delay=<seconds, 0 never>
//   Group Icons=y|n
// With group icons the shell subclasses Program Manager's group windows as soon as it finds
// Program Manager running (on the timer, so also when Program Manager starts later), and gives
// them back when Program Manager has gone, to subclass the next one.
// Without auto-raise, group icons and a saver delay there is no timer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "standins/velora/saver/saver_run.h"
#include "vellib_exports.h"
#include "win16.h"

namespace velora_host {

struct ShellSupportSettings {
    bool auto_raise = false;
    int16_t auto_raise_delay = 5;
    bool restore_icons = false;
    std::string saver;
    uint32_t saver_delay_seconds = 0;
    bool group_icons = false;

    static ShellSupportSettings read();
};

class ShellSupport {
  public:
    static constexpr UINT TIMER_ID = 0x5645;
    static constexpr UINT TICK_MS = 100;

    // In the host's task, with its main window; false (and nothing loaded) when VELLIB cannot be
    // loaded or refuses the window.
    bool start(HWND shell_window);
    // The timer's tick.
    void tick();
    // Before the shell's window is destroyed.
    void stop();

    HINSTANCE library() const { return library_; }
    // How a saver run started for idleness goes (by default until the user acts).
    SaverRunScript saver_script;
    // The screen-saver runs started so far and the reason the last one could not start, if any.
    uint32_t saver_runs() const { return saver_runs_; }
    const std::string& saver_error() const { return saver_error_; }

    // Whether Program Manager's group windows are subclassed now.
    bool group_icons_shown() const { return bool(progman_); }

  private:
    void run_saver_now();
    void follow_program_manager();

    ShellSupportSettings settings_;
    HWND shell_;
    HINSTANCE library_;
    bool timer_ = false;
    bool in_saver_ = false;
    uint32_t idle_ms_ = 0;
    uint32_t saver_runs_ = 0;
    std::string saver_error_;
    HASEVENTPROC has_event_ = nullptr;
    TICKAUTORAISEPROC tick_auto_raise_ = nullptr;
    SUBCLASSPROGMANPROC subclass_ = nullptr;
    UNSUBCLASSPROGMANPROC unsubclass_ = nullptr;
    HWND progman_;  // the Program Manager whose groups are subclassed, else 0
};

}  // namespace velora_host
