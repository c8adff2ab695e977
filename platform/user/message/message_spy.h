// A record of messages as they travel, for tests: every send, post and dispatch with the task it
// happened in, the window and the parameters. Off until a test starts it.
#pragma once

#include <vector>

#include "kernel/core/leak_report.h"
#include "win16/message.h"

namespace platform {

class Session;

enum class SpyEvent : uint8_t { Sent, Posted, Dispatched };

struct SpyRecord {
    SpyEvent event = SpyEvent::Sent;
    TaskId task = 0;  // the task that sent, posted or dispatched
    HWND hwnd;
    UINT message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
};

class MessageSpy {
  public:
    explicit MessageSpy(Session&) {}

    void start() { recording_ = true; }
    void stop() { recording_ = false; }
    void clear() { records_.clear(); }
    const std::vector<SpyRecord>& records() const { return records_; }

    void record(SpyEvent event, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  private:
    bool recording_ = false;
    std::vector<SpyRecord> records_;
};

}  // namespace platform
