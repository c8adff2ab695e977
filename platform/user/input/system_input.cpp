/*
 * Turns hardware events, or the records of a playback hook, into messages for the task owning the
 * destination window. push stamps an event and updates the asynchronous state; take builds a
 * message from the current event, then pops it and applies it to the retrieved key state.
 * Destination, hit test and key flags are worked out afresh on each attempt, because focus,
 * capture and windows can change while an event waits. settle runs when an event reaches the
 * front, so that its owner is woken or the event is dropped.
 */
#include "user/input/system_input.h"

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "kernel/core/session_clock.h"
#include "user/hook/hook_chains.h"
#include "user/input/input_focus.h"
#include "user/message/message_system.h"
#include "user/window/window_geometry.h"
#include "win16/hook.h"
#include "win16/input.h"
#include "win16/window.h"

namespace platform {

namespace {

// mouse_message subtracts this distance, 0x160, to reach the non-client counterpart:
// WM_LBUTTONDOWN, 0x0201, becomes WM_NCLBUTTONDOWN, 0x00A1.
constexpr UINT client_to_nonclient = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

bool is_key(const InputEvent& event) {
    return event.message == WM_KEYDOWN || event.message == WM_KEYUP ||
           event.message == WM_SYSKEYDOWN || event.message == WM_SYSKEYUP;
}

bool is_key_release(UINT message) {
    return message == WM_KEYUP || message == WM_SYSKEYUP;
}

// 0 for moves and other messages, which key_change takes as no change.
int button_of(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            return VK_LBUTTON;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return VK_RBUTTON;
        default:
            return 0;
    }
}

bool is_press(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
}

// The same for client and non-client buttons.
constexpr UINT press_to_double_click = WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
// mark_double_click adds this offset and note_press subtracts it without checking which range the
// message is in, so both ranges must agree.
static_assert(WM_NCLBUTTONDBLCLK - WM_NCLBUTTONDOWN == press_to_double_click);

bool is_double_click(UINT message) {
    return message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK ||
           message == WM_NCLBUTTONDBLCLK || message == WM_NCRBUTTONDBLCLK;
}

// The key or button the event presses or releases, if any, and whether it goes down.
std::optional<std::pair<int, bool>> key_change(const InputEvent& event) {
    int key = is_key(event) ? event.virtual_key : button_of(event.message);
    if (key == 0) {
        return std::nullopt;
    }
    return std::pair(key, is_key(event) ? !is_key_release(event.message) : is_press(event.message));
}

// A template because KeyState and AsyncKeyState share the names press and release but no base
// class.
template <typename State>
void apply(State& state, const InputEvent& event) {
    if (std::optional<std::pair<int, bool>> change = key_change(event)) {
        if (change->second) {
            state.press(change->first);
        } else {
            state.release(change->first);
        }
    }
}

}  // namespace

SystemInput::SystemInput(Session& session)
    : session_(session),
      windows_(session.service<WindowManager>()),
      focus_(session.service<InputFocus>()) {}

void SystemInput::push(InputEvent event) {
    // Stamped on arrival, so double clicks are measured between the presses themselves and not
    // between the moments a task retrieved them.
    event.time = static_cast<DWORD>(session_.service<SessionClock>().now_exact());
    apply(async_keys_, event);
    events_.push_back(event);
    // An event behind others is settled later, once those before it have been removed.
    if (events_.size() == 1) {
        settle();
    }
}

void SystemInput::key(int virtual_key, bool down, int scan_code) {
    push({down ? WM_KEYDOWN : WM_KEYUP, virtual_key, scan_code, cursor_, 0});
}

void SystemInput::mouse(UINT message, POINT point) {
    cursor_ = point;
    push({message, 0, 0, point, 0});
}

// Events that have nowhere to go are taken at once, so a disabled window cannot hold up the
// input behind them.
void SystemInput::settle() {
    while (std::optional<InputEvent> event = current()) {
        if (const Window* window = windows_.find(destination(*event))) {
            session_.service<MessageSystem>().wake(window->task);
            return;
        }
        // A dropped event still updates the key state; otherwise a button released over a disabled
        // window would stay down.
        taken(*event);
        pop_current();
    }
}

void SystemInput::source_changed() {
    // A delay asked for by the earlier source must not hold up the new one.
    playback_due_.reset();
    if (!session_.service<HookChains>().installed(WH_JOURNALPLAYBACK)) {
        settle();
        return;
    }
    if (const Window* window = windows_.find(focus_.focus() ? focus_.focus() : focus_.active())) {
        session_.service<MessageSystem>().wake(window->task);
    }
}

std::optional<InputEvent> SystemInput::current() {
    if (!session_.service<HookChains>().installed(WH_JOURNALPLAYBACK)) {
        return events_.empty() ? std::nullopt : std::optional(events_.front());
    }
    // The due time stays set after it has passed, which tells ask_playback_hook that the delay has
    // been served.
    if (playback_due_ && session_.service<SessionClock>().now_exact() < *playback_due_) {
        return std::nullopt;
    }
    return ask_playback_hook();
}

std::optional<InputEvent> SystemInput::ask_playback_hook() {
    HookChains& hooks = session_.service<HookChains>();
    EVENTMSG record;
    LRESULT delay =
        hooks.call(WH_JOURNALPLAYBACK, HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&record));
    // A hook may remove itself while it runs. Its record is then ignored, and current turns to the
    // hardware queue.
    if (!hooks.installed(WH_JOURNALPLAYBACK)) {
        return current();
    }
    // A delay is served once per event: a hook that answers with the same delay every time it
    // is asked still gets its event taken once that much time has passed.
    if (delay > 0 && !playback_due_) {
        // A delay of 50 at clock 1000 gives a due time of 1050. Until then current returns
        // nothing; from 1050 on the hook is asked again and its delay is ignored.
        wait_for_playback(session_.service<SessionClock>().now_exact() +
                          static_cast<uint64_t>(delay));
        return std::nullopt;
    }
    InputEvent event{record.message, 0, 0, POINT(), record.time, true};
    if (is_key(event)) {
        // The virtual key is in the low byte and the scan code in the next: 0x1E41 gives key 0x41
        // and scan code 0x1E.
        event.virtual_key = record.paramL & 0xFF;
        event.scan_code = (record.paramL >> 8) & 0xFF;
    } else {
        // Through int16_t, so that points left of or above the screen origin stay negative: 0xFFFF
        // becomes -1.
        event.point = {static_cast<int16_t>(record.paramL), static_cast<int16_t>(record.paramH)};
    }
    return event;
}

void SystemInput::wait_for_playback(uint64_t due) {
    playback_due_ = due;
    Scheduler& scheduler = session_.scheduler();
    if (TaskId asking = current_task_id()) {
        scheduler.wake_at(asking, due);
    }
    if (const Window* window = windows_.find(focus_.focus() ? focus_.focus() : focus_.active())) {
        // The asking task already has its wake-up. The focus window's task needs its own, since a
        // key event can be taken there and nowhere else.
        if (window->task != current_task_id() && window->task != 0) {
            scheduler.wake_at(window->task, due);
        }
    }
}

void SystemInput::pop_current() {
    HookChains& hooks = session_.service<HookChains>();
    if (hooks.installed(WH_JOURNALPLAYBACK)) {
        // Cleared so that the next event can have a delay of its own.
        playback_due_.reset();
        hooks.call(WH_JOURNALPLAYBACK, HC_SKIP, 0, 0);
    } else if (!events_.empty()) {
        events_.pop_front();
    }
}

// The window an event goes to, or 0 when it has nowhere to go.
HWND SystemInput::destination(const InputEvent& event) const {
    HWND target;
    if (is_key(event)) {
        target = focus_.focus() ? focus_.focus() : focus_.active();
    } else {
        target = focus_.capture() ? focus_.capture() : window_at(windows_, event.point);
    }
    const Window* window = windows_.find(target);
    if (!window || target == windows_.desktop()) {
        return HWND();
    }
    // A disabled ancestor blocks the window too, so the whole parent chain is checked, beginning
    // with the target.
    for (; window; window = windows_.find(window->parent)) {
        if (!window->enabled()) {
            return HWND();
        }
    }
    return target;
}

// Alt (without Ctrl, which makes it the Alt Gr shift), F10, or any key while no window has the
// focus is a system key; the last kind goes to the active window.
std::optional<MSG> SystemInput::key_message(const InputEvent& event, HWND target) const {
    // keys_ does not include this event yet, so the event's own key is tested as well; otherwise
    // pressing Alt itself would not be a system key.
    bool alt = (keys_.down(VK_MENU) || event.virtual_key == VK_MENU) && !keys_.down(VK_CONTROL);
    bool chosen_system = event.message == WM_SYSKEYDOWN || event.message == WM_SYSKEYUP;
    // A played event keeps the kind the hook chose even while Alt is down, except that without a
    // focus window it becomes a system key.
    bool system = event.played ? chosen_system || !focus_.focus()
                               : alt || event.virtual_key == VK_F10 || !focus_.focus();
    bool up = is_key_release(event.message);
    MSG msg;
    msg.hwnd = target;
    msg.message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
    msg.wParam = static_cast<WPARAM>(event.virtual_key);
    // Bit 30 is the key's state before this event, so the message must be built before taken runs.
    // With scan code 0x1E and no Alt, the first press gives 0x001E0001, a repeat 0x401E0001 and
    // the release 0xC01E0001.
    DWORD flags = 1u | (static_cast<DWORD>(event.scan_code & 0xFF) << 16) |
                  (keys_.down(VK_MENU) && event.virtual_key != VK_MENU ? 1u << 29 : 0) |
                  (keys_.down(event.virtual_key) ? 1u << 30 : 0) | (up ? 1u << 31 : 0);
    msg.lParam = static_cast<LPARAM>(flags);
    return msg;
}

std::optional<MSG> SystemInput::mouse_message(const InputEvent& event, HWND target) {
    MessageSystem& messages = session_.service<MessageSystem>();
    LPARAM screen = MAKELPARAM(static_cast<WORD>(event.point.x), static_cast<WORD>(event.point.y));
    // The capturing window is not asked: it gets client messages even for points on its frame or
    // outside it.
    LRESULT hit =
        focus_.capture() == target ? HTCLIENT : messages.send(target, WM_NCHITTEST, 0, screen);
    // Looked up after the send, as the WM_NCHITTEST handler may have destroyed the window. Without
    // a message, take drops the event.
    const Window* window = windows_.find(target);
    if (!window || hit == HTNOWHERE) {
        return std::nullopt;
    }
    MSG msg;
    msg.hwnd = target;
    if (hit != HTCLIENT) {
        msg.message = static_cast<UINT>(event.message - client_to_nonclient);
        msg.wParam = static_cast<WPARAM>(hit);
        msg.lParam = screen;
        return msg;
    }
    POINT origin = client_origin(windows_, *window);
    msg.message = event.message;
    msg.wParam = static_cast<WPARAM>(
        (keys_.down(VK_LBUTTON) ? MK_LBUTTON : 0) | (keys_.down(VK_RBUTTON) ? MK_RBUTTON : 0) |
        (keys_.down(VK_SHIFT) ? MK_SHIFT : 0) | (keys_.down(VK_CONTROL) ? MK_CONTROL : 0));
    // With capture the point can lie left of or above the client area; the cast keeps the low 16
    // bits, so -1 is sent as 0xFFFF.
    msg.lParam = MAKELPARAM(static_cast<WORD>(event.point.x - origin.x),
                            static_cast<WORD>(event.point.y - origin.y));
    return msg;
}

void SystemInput::taken(const InputEvent& event) {
    if (!is_key(event)) {
        last_taken_ = event.point;
        // A hardware event moved the cursor and changed the asynchronous state on arrival; a
        // played one does both here, when it is taken.
        if (event.played) {
            cursor_ = event.point;
        }
    }
    apply(keys_, event);
    if (event.played) {
        apply(async_keys_, event);
    }
}

// A press on the frame becomes a non-client double click whatever the class asks for; one in the
// client area only for a class with CS_DBLCLKS.
void SystemInput::mark_double_click(const InputEvent& event, MSG& msg) const {
    const Window* window = windows_.find(msg.hwnd);
    if (!is_press(event.message) || !window) {
        return;
    }
    // mouse_message leaves a client press unchanged and renumbers one on the frame, so equality
    // tells them apart.
    bool on_client = msg.message == event.message;
    if ((on_client && !(window->window_class->style & CS_DBLCLKS)) ||
        !double_clicks_.completes(msg.message, msg.hwnd, event.time, event.point)) {
        return;
    }
    msg.message += press_to_double_click;
}

void SystemInput::note_press(const InputEvent& event, const MSG& msg) {
    if (is_press(event.message)) {
        bool double_click = is_double_click(msg.message);
        // Recorded under its plain press message, because completes compares press messages; the
        // flag keeps the double click itself from starting another.
        double_clicks_.pressed(double_click ? msg.message - press_to_double_click : msg.message,
                               msg.hwnd, event.time, event.point, double_click);
    }
}

// Returns false when nothing is due, when the front event belongs to another task or when the
// filter refuses it. With remove false the event stays current, so the next call builds its
// message again, including the hit test.
bool SystemInput::take(TaskId task, const MessageFilter& filter, bool remove, MSG& out) {
    while (std::optional<InputEvent> due = current()) {
        const InputEvent event = *due;
        HWND target = destination(event);
        const Window* window = windows_.find(target);
        if (window && window->task != task) {
            session_.service<MessageSystem>().wake(window->task);
            return false;
        }
        std::optional<MSG> msg;
        if (window) {
            msg = is_key(event) ? key_message(event, target) : mouse_message(event, target);
        }
        if (msg) {
            msg->time = event.time;
            msg->pt = event.point;
            mark_double_click(event, *msg);
            // A refused event stays in front and holds back later ones, even those the filter
            // would accept.
            if (!filter.accepts(msg->hwnd, msg->message)) {
                return false;
            }
        }
        if (msg && !remove) {
            out = *msg;
            return true;
        }
        // Events without a message, for want of a destination or a hit, are consumed here as well,
        // and the loop goes on to the next.
        pop_current();
        taken(event);
        if (msg) {
            // Done on removal alone: a press recorded while merely peeked at would, when built
            // again, match itself with no time elapsed and turn into a double click.
            note_press(event, *msg);
        }
        // The next event may belong to another task, which has to be woken to retrieve it.
        settle();
        if (msg) {
            out = *msg;
            return true;
        }
    }
    return false;
}

}  // namespace platform
