// Ctrl+C, SIGTERM and SIGHUP at a terminal: the first one asks the host to end the running command
// through the link, so that the command's own clean-up runs and nothing is left half written; a
// second one while the first is still being handled ends the process at once, as that signal does
// by default.
#pragma once

namespace velora_host::terminal_signals {

// Catches the three signals; `restore` gives them back their default handling.
void install();
void restore();

// Whether a signal is waiting to be taken (a read of input gives up when it is).
bool pending();
// The waiting signal, now taken by whoever ends the command (0 when none waits).
int take();
// A Ctrl+C read as a key while the terminal was raw counts as the signal.
void interrupt_typed();
// The command that the signal ended is over: a new signal ends the next command again.
void command_over();
// The last signal that arrived since `forget_received`; 0 when none did.
int received();
void forget_received();

}  // namespace velora_host::terminal_signals
