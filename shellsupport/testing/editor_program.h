// A program for SENDKEYS to type into, in a task of its own: a top-level window of class
// "Editor" with one edit control that takes the focus whenever the window gets it. It retrieves,
// translates and dispatches its messages until its window is destroyed.
#pragma once

#include <functional>

#include "kernel/core/scheduler.h"
#include "win16.h"

namespace vellib::testing {

struct EditorProgram {
    HWND window;
    HWND edit;
    // Sees every message the program retrieves, before it is dispatched.
    std::function<void(const MSG&)> on_message;
};

// Starts the program's task ("EDITOR.EXE") and runs the session until it waits; `program` must
// outlive the task.
void start_editor_program(platform::Scheduler& scheduler, EditorProgram& program);

}  // namespace vellib::testing
