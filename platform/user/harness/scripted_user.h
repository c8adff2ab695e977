// A user who acts only when the session is idle: run() runs the session, and each time every
// task waits (or none is left) it takes the next step (a key, a mouse event, a system-menu choice,
// the answer to the message box that is up), until no step is left and the session is idle again.
//
// While it exists, a message box opened by a task stays up until a step answers it; the box's
// task meanwhile goes on dispatching its messages, as a modal loop does; boxes still up when the
// user goes take their default button. A step that cannot be
// carried out is recorded as a fault and skipped.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "kernel/core/scheduler.h"
#include "user/message_box/message_boxes.h"
#include "win16/geometry.h"

namespace platform {

class Session;

class ScriptedUser {
  public:
    explicit ScriptedUser(Session& session);
    ~ScriptedUser();
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    void key(int virtual_key, bool down);
    void press(int virtual_key);  // down, then up
    void mouse(UINT message, POINT point);
    void choose_system_item(HWND hwnd, UINT id);
    // Answers the message box opened last of those that are up.
    void answer(int button);

    RunResult run();
    size_t boxes_up() const { return open_.size(); }
    const std::vector<std::string>& faults() const { return faults_; }

  private:
    struct Step {
        std::string what;
        std::function<bool()> act;  // false when the step could not be carried out
    };
    struct OpenBox {
        const MessageBoxRecord* box = nullptr;
        int answer = 0;
    };

    void add(std::string what, std::function<bool()> act);
    int keep_box_up(const MessageBoxRecord& box);
    bool answer_open_box(int button);
    void close_box(OpenBox& open, int button);

    Session& session_;
    std::deque<Step> steps_;
    std::vector<OpenBox*> open_;
    std::vector<std::string> faults_;
};

}  // namespace platform
