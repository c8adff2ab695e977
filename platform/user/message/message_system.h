// Messages between windows and tasks: per-task queues, posting, sending within and across tasks,
// and the retrieval that message loops are built on.
//
// A send to another task's window queues the message for that task and waits (a reply wait, so
// one that can never be answered shows up as a deadlock). The receiver processes it inside its
// next GetMessage, PeekMessage or WaitMessage, or while it waits in a send of its own; the waiting
// sender likewise processes sends addressed to it, so sends back and forth nest. A send from the
// driver runs the session until the reply arrives.
//
// Retrieval order: sent messages (processed inside the call), posted messages, the quit
// indication, paint, timers.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "kernel/core/task_observer.h"
#include "user/message/message_filter.h"
#include "user/message/message_queue.h"

namespace platform {

class Session;
class Scheduler;
class WindowManager;
class MessageSpy;
class SessionClock;
class SystemInput;
class TimerSet;
class HookChains;

class MessageSystem : public TaskObserver {
  public:
    explicit MessageSystem(Session& session);
    ~MessageSystem() override;
    MessageSystem(const MessageSystem&) = delete;
    MessageSystem& operator=(const MessageSystem&) = delete;

    // Sending.
    LRESULT send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    bool in_send() const;
    void reply(LRESULT result);

    // Posting. A null window posts to the calling task; the broadcast handle to every top-level
    // window.
    bool post(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    bool post_to_task(TaskId task, UINT message, WPARAM wparam, LPARAM lparam);
    void post_quit(int exit_code);

    // Retrieval by the calling task. get() is false for WM_QUIT, and on the driver also when the
    // session went idle with nothing for it.
    bool get(MSG& out, const MessageFilter& filter);
    bool peek(MSG& out, const MessageFilter& filter, UINT flags);
    void wait_message();
    LRESULT dispatch(const MSG& msg);
    const MSG& last_retrieved();

    // Called when something the task could retrieve was made without a post (paint, timers).
    void wake(TaskId task);

    // Test control: the next post to this window fails.
    void fail_next_post_to(HWND hwnd) { failing_posts_.insert(hwnd.value()); }

    void task_started(TaskId, TaskId) override {}
    void task_ended(TaskId task, std::vector<Leak>& leaks) override;

  private:
    MessageQueue* queue_of(TaskId task);
    bool enqueue(TaskId task, const MSG& msg);
    MSG make_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) const;

    LRESULT send_to_window(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT send_to_task(TaskId target, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT deliver(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    void service_sends(TaskId task);
    void complete(PendingSend& pending, LRESULT result);

    bool take(TaskId task, const MessageFilter& filter, bool remove, MSG& out);
    bool take_posted(MessageQueue& queue, const MessageFilter& filter, bool remove, MSG& out);
    // A paint message; a frame waiting to be painted gets its WM_NCPAINT first when the message
    // is removed, and a window with nothing more to paint then yields none.
    bool take_paint(TaskId task, const MessageFilter& filter, bool remove, MSG& out);
    bool has_work(TaskId task, const MessageFilter& filter);
    // Waits until something for the task may have arrived; false on the driver when nothing can.
    bool block(TaskId task, const MessageFilter& filter, const char* reason);

    // The services every post and retrieval uses, looked up once on first use (so creating them
    // stays in the order the session asks for them).
    template <typename Service>
    Service& cached(Service*& slot) const;
    SessionClock& clock() const;
    SystemInput& input() const;
    TimerSet& timers() const;
    HookChains& hooks() const;

    Session& session_;
    Scheduler& scheduler_;
    WindowManager& windows_;
    MessageSpy& spy_;
    std::map<TaskId, MessageQueue> queues_;
    std::set<uint16_t> failing_posts_;
    mutable SessionClock* clock_ = nullptr;
    mutable SystemInput* input_ = nullptr;
    mutable TimerSet* timers_ = nullptr;
    mutable HookChains* hooks_ = nullptr;
};

}  // namespace platform
