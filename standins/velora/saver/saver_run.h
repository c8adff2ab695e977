// One drawing run: the module's SAVERDRAW on a fresh SaverWindow, with the host's continue
// callback. At every call the callback processes the host's messages; a key press, a mouse
// click or a move of the mouse away from where it was when the run started ends the run, and so
// does the script's answer (tests and headless runs count calls, advance the clock and capture
// frames there). Runs never overlap. Shown to a person, a run keeps a pace (saver_pace.h) and can
// hold the module's last picture once the module has stopped by itself, until the user acts or a
// quit arrives.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "standins/velora/saver/saver_library.h"

namespace velora_host {

struct SaverRunScript {
    // Called at every continue call, numbered from 1, after the host's messages; false ends the
    // run.
    std::function<bool(uint32_t call)> keep_going = {};
    // When the module returns by itself, its picture stays on the screen until a key, a click, a
    // mouse move or a quit ends the run (the script is not asked meanwhile).
    bool hold_last_picture = false;
    // Called once when the run has ended (the module returned or was stopped, after the hold),
    // while the saver's window and the module's last picture are still on the screen. Closing
    // the window lets the desktop repaint where it was, so whatever reads the module's picture
    // (a saved frame, a test's look at the screen or the drawing journal) does it here.
    std::function<void()> before_closing = {};
    // Shown to a person: the continue calls are spaced at this rate (calls per second); nothing
    // for runs whose script keeps the time.
    std::optional<uint32_t> calls_per_second = std::nullopt;
};

enum class SaverRunEnd : uint8_t {
    ModuleReturned,  // the module stopped by itself (FADE's complete cycle, a failed allocation)
    UserInput,       // a key, a click or a mouse move
    Script,          // the script said stop
    Quit,            // the host was told to quit; the quit message is posted again afterwards
};

struct SaverRunResult {
    uint32_t calls = 0;
    SaverRunEnd end = SaverRunEnd::ModuleReturned;
};

// Nothing, with the reason for the user, when the window cannot be created.
std::optional<SaverRunResult> run_saver(const SaverLibrary& library, const SaverRunScript& script,
                                        std::string& error);

}  // namespace velora_host
