// What a test can see of the Program Manager that ran last in this process: every DDE execute
// request in arrival order with the status it was acknowledged with, the groups as they stand,
// and whether the main window was enabled when the program ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "standins/progman/group_state.h"
#include "win16/types.h"

namespace progman {

struct LoggedExecute {
    std::string text;                   // the command string as the client sent it
    WORD status = 0;                    // the acknowledgement's status word
    bool main_window_disabled = false;  // while the request arrived
};

struct Inspection {
    bool running = false;
    HWND main_window;
    std::vector<LoggedExecute> executes;
    ManagerState state;                   // refreshed after every change
    std::optional<bool> enabled_at_exit;  // set when the program ends
};

// The record of the instance started last; it stays readable after that instance has ended.
const Inspection& inspection();
Inspection& inspection_record();

}  // namespace progman
