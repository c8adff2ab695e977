// Program Manager's DDE server "PROGMAN" (topic "PROGMAN"): answers the initiate broadcast,
// executes the command strings its clients post, and acknowledges every one of them.
#pragma once

#include <functional>
#include <vector>

#include "standins/progman/dde_commands.h"
#include "win16.h"

namespace progman {

enum class ExecuteOutcome {
    Accepted,
    Refused,
    AcceptedThenExit,  // acknowledged first, then the program ends
};

class DdeServer {
  public:
    using Executor = std::function<ExecuteOutcome(const std::vector<DdeCommand>&)>;

    DdeServer(Executor executor, std::function<void()> exit);

    // The window that converses: the main window, so that a client that brings "Program
    // Manager's window" to the top or disables it acts on the main window.
    void attach(HWND server) { server_ = server; }
    // Handles a DDE message sent or posted to the server window; false for any other message.
    bool handle(UINT message, WPARAM wparam, LPARAM lparam);
    // Ends every open conversation, as the server does before it goes.
    void terminate_all();
    bool connected(HWND client) const;

  private:
    void initiate(HWND client, ATOM application, ATOM topic);
    void execute(HWND client, HGLOBAL commands);
    void terminate(HWND client);

    Executor executor_;
    std::function<void()> exit_;
    HWND server_;
    std::vector<HWND> clients_;
};

}  // namespace progman
