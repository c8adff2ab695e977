// SIGINT and SIGTERM while the window shows a run: the run stops at the next turn of the
// session's loop, as when the window is closed, and the launcher ends with the status a shell
// gives a program such a signal ended (130, 143), whatever the run was in the middle of.
#pragma once

namespace launcher {

class WindowInterrupt {
  public:
    WindowInterrupt();  // catches the two signals until destroyed
    ~WindowInterrupt();
    WindowInterrupt(const WindowInterrupt&) = delete;
    WindowInterrupt& operator=(const WindowInterrupt&) = delete;

    bool arrived() const;
    // After a signal arrived: ends the process at once with 128 + its number.
    [[noreturn]] void exit() const;
};

}  // namespace launcher
