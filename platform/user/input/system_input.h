// The system input queue: key and mouse events fed in by the test harness (and later the display)
// wait here in arrival order and become messages when the task owning their destination window
// retrieves them. Only the oldest event is ever delivered, so input keeps its order across tasks;
// an event with no enabled destination when it reaches the front is dropped. The key state changes
// as events are retrieved.
//
// While a journal-playback hook is installed, the current event is the one the hook hands out
// (asked for with HC_GETNEXT as often as needed, HC_SKIP once it is taken) and the hardware events
// wait behind it until the hook is gone. A positive HC_GETNEXT result is a delay in milliseconds:
// the hook is not asked again, and the event not taken, until that much session time has passed;
// then the event is taken whatever the hook answers.
//
// A press of a button on a window whose class has CS_DBLCLKS, or on any window's frame, becomes a
// double click by the rules of DoubleClicks. The asynchronous key state follows the events as they
// arrive (played events as they are taken), the key state as they are retrieved.
#pragma once

#include <deque>
#include <optional>

#include "kernel/core/leak_report.h"
#include "user/input/async_key_state.h"
#include "user/input/double_clicks.h"
#include "user/input/key_state.h"
#include "user/message/message_filter.h"

namespace platform {

class Session;
class WindowManager;
class InputFocus;

struct InputEvent {
    UINT message =
        0;  // WM_KEYDOWN, WM_KEYUP (played events also system keys), or a client mouse message
    int virtual_key = 0;
    int scan_code = 0;
    POINT point;  // screen position of a mouse event
    DWORD time = 0;
    bool played = false;  // from a playback hook, which chooses the exact key message
};

class SystemInput {
  public:
    explicit SystemInput(Session& session);

    void key(int virtual_key, bool down, int scan_code = 0);
    // WM_MOUSEMOVE, WM_LBUTTONDOWN … at a screen point; the cursor moves there.
    void mouse(UINT message, POINT point);

    // Where the mouse is, learnt without its moving (the display's pointer came into view): no
    // message.
    void place_cursor(POINT point) { cursor_ = point; }
    POINT cursor() const { return cursor_; }
    // Where the mouse was at the last event taken from the queue.
    POINT last_taken_point() const { return last_taken_; }
    const KeyState& keys() const { return keys_; }
    AsyncKeyState& async_keys() { return async_keys_; }
    DoubleClicks& double_clicks() { return double_clicks_; }

    bool take(TaskId task, const MessageFilter& filter, bool remove, MSG& out);
    // Drops the events at the front that have nowhere to go and wakes the task that owns the
    // next one.
    void settle();
    // A playback hook came or went. A new hook is not asked for an event yet (its installer does
    // not even have its handle): the task of the focus window is woken to retrieve it.
    void source_changed();

  private:
    HWND destination(const InputEvent& event) const;
    std::optional<MSG> key_message(const InputEvent& event, HWND target) const;
    std::optional<MSG> mouse_message(const InputEvent& event, HWND target);
    // A press on the frame, or in the client area of a window that asks for double clicks, made a
    // double click when due.
    void mark_double_click(const InputEvent& event, MSG& msg) const;
    // A delivered press, for the next one to be measured against.
    void note_press(const InputEvent& event, const MSG& msg);
    // A hook's delay: nothing is due until the session clock reaches it; the task that asked
    // and the task of the focus window are woken then.
    void wait_for_playback(uint64_t due);
    std::optional<InputEvent> ask_playback_hook();
    // Applies a taken event to the key state and the last taken position.
    void taken(const InputEvent& event);
    void push(InputEvent event);
    // The event now due, from the playback hook or the hardware queue, and its removal.
    std::optional<InputEvent> current();
    void pop_current();

    Session& session_;
    WindowManager& windows_;
    InputFocus& focus_;
    std::deque<InputEvent> events_;
    KeyState keys_;
    AsyncKeyState async_keys_;
    DoubleClicks double_clicks_;
    std::optional<uint64_t> playback_due_;
    POINT cursor_;
    POINT last_taken_;
};

}  // namespace platform
