// A user who acts when the session is idle: run() runs the session, and each time every task
// waits (or none is left) it takes the next step (a key, a mouse event, a system-menu choice, the
// answer to the message box that is up), until no step is left and the session is idle again.
//
// A step may instead wait for an event: after when(...), the next step is taken as soon as the
// condition holds, checked after every task turn, even while a task keeps running (a key pressed
// while a copy runs); the steps added right after it by the same call (the key's release) follow
// at once. answer_box(n, ...) answers the n-th message box shown while this user exists, once it
// is up. A step whose event never comes before the session rests is recorded as a fault.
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
    // Answers the n-th message box (from 1) once it is up.
    void answer_box(size_t n, int button);
    // A step of the test's own: false when it could not be carried out.
    void perform(std::string what, std::function<bool()> act);
    // The next step waits for the condition instead of for the session to be idle.
    ScriptedUser& when(std::string what, std::function<bool()> condition);
    // when(): a window of the class (and title, unless null) exists.
    ScriptedUser& when_window(const char* class_name, const char* title = nullptr);

    RunResult run();
    size_t boxes_up() const { return open_.size(); }
    const std::vector<std::string>& faults() const { return faults_; }

  private:
    struct Step {
        std::string what;
        std::function<bool()> act;    // false when the step could not be carried out
        std::function<bool()> ready;  // none: the step waits for the session to be idle
    };
    struct OpenBox {
        const MessageBoxRecord* box = nullptr;
        size_t number = 0;  // 1 for the first box shown while this user exists
        int answer = 0;
    };

    void add(std::string what, std::function<bool()> act);
    RunResult run_to_event(Step& step);
    OpenBox* open_box(size_t number) const;
    int keep_box_up(const MessageBoxRecord& box);
    bool answer_open_box(int button);
    void close_box(OpenBox& open, int button);

    Session& session_;
    std::deque<Step> steps_;
    std::vector<OpenBox*> open_;
    std::function<bool()> pending_ready_;
    std::string pending_event_;
    size_t boxes_presented_ = 0;
    std::vector<std::string> faults_;
};

}  // namespace platform
