// A scripted DDE client for Program Manager's server, run as a task of its own: it connects the
// way the installer does (a sent initiate broadcast), posts each command string in a shareable
// block, waits for the acknowledgement without a time limit and records what came back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win16.h"

namespace progman::testing {

struct Acknowledgement {
    WORD status = 0;
    bool same_block = false;   // the ack carried the block the command was posted in
    bool block_alive = false;  // the block was still the client's to free
};

struct DdeClientRun {
    // The names the initiate carries; null for a zero atom ("any").
    const char* application = "PROGMAN";
    const char* topic = "PROGMAN";
    std::vector<std::string> commands;
    // Called once connected, with the server window (as the installer disables it).
    std::function<void(HWND server)> on_connect;
    // Called before the last command (as the installer enables the server again).
    std::function<void(HWND server)> before_last;
    bool terminate_first = false;  // post a terminate before the commands
    // Start "PROGMAN" when no server answers, and broadcast again, as the installer does.
    bool start_server = false;

    HWND client;
    HWND server;
    std::vector<std::string> answer_atoms;  // the names the initiate's ack carried
    std::vector<Acknowledgement> acks;
    int terminates_received = 0;
};

// Starts the client task; the run's results are there once the session is idle.
void start_dde_client(DdeClientRun& run);

}  // namespace progman::testing
