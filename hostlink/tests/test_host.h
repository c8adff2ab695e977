// A host shell for the runtime's tests: a task with a window of class "Velora" that answers
// every request from a small script and records what it was sent.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hostlink/hostlink.h"
#include "kernel/core/scheduler.h"

namespace hostlink_testing {

struct Request {
    uint16_t code = 0;
    bool has_block = false;
    std::vector<unsigned char> block;  // the whole shared block as the host saw it
};

class TestHost {
  public:
    explicit TestHost(platform::Scheduler& scheduler);
    ~TestHost();

    HWND window() const { return window_; }

    // The script.
    uint16_t handshake_answer = 0;
    std::string argument_text;
    std::deque<std::string> lines;  // answers to line input; none left: cancel
    uint16_t key = 'y';
    uint16_t list_count = 0;
    std::set<uint16_t> terminate_on;  // codes answered with REPLY_TERMINATE (once each)
    // Codes answered with REPLY_TERMINATE and then REPLY_DONE, as a host ending a command that
    // is already in its exit sequence still answers it.
    std::set<uint16_t> terminate_then_done_on;
    // Codes on which the host destroys the link window instead of answering.
    std::set<uint16_t> destroy_link_on;

    // What the command sent.
    const std::vector<Request>& requests() const { return requests_; }
    std::vector<uint16_t> codes() const;
    std::string console() const { return console_; }
    std::vector<std::string> errors() const { return errors_; }
    std::optional<int16_t> reported_exit() const { return exit_code_; }

  private:
    static LRESULT procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void serve(uint16_t code, HGLOBAL block_handle);
    void answer(uint16_t code, unsigned char* block);

    void reply(WPARAM code);

    HWND window_;
    HWND link_;
    HTASK command_task_;
    std::vector<Request> requests_;
    std::string console_;
    std::vector<std::string> errors_;
    std::optional<int16_t> exit_code_;
};

}  // namespace hostlink_testing
