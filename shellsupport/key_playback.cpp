// The journal-playback hook that plays the key queue: every ordinary key becomes a press and its
// release, each modifier toggle a press or a release. Key messages are system key messages while
// Alt is down without Ctrl, and so is the release of an Alt that was tapped alone.
#include "key_queue.h"

enum { KEY_SHIFT = 16, KEY_CTRL = 17, KEY_ALT = 18 };

typedef struct KEYEVENT {
    uint16_t key;
    BOOL down;
    BOOL system;
} KEYEVENT;

typedef struct KEYPLAYBACK {
    BOOL shift_down;
    BOOL ctrl_down;
    BOOL alt_down;
    uint16_t last_key;
    BOOL key_up_pending;
    // Cleared when Alt goes down and set by an ordinary key. Shift and Ctrl leave it alone, so
    // Alt, Shift, Shift, Alt still ends as an Alt tapped alone.
    BOOL other_key_since_alt;
    KEYEVENT current;
    BOOL first_call_pending;
    HHOOK hook;
} KEYPLAYBACK;

static KEYPLAYBACK playback;

static BOOL KeyIsModifier(uint16_t key) {
    return key == KEY_SHIFT || key == KEY_CTRL || key == KEY_ALT;
}

// The next event of the queue; 0 when there is none.
static BOOL KeyNextEvent(KEYEVENT* event) {
    // A release still owed goes out before the queue is read again. One entry 70 therefore takes
    // two calls, and the last key gets its release even when `read` has reached `count`.
    if (playback.last_key != 0 && !KeyIsModifier(playback.last_key) && playback.key_up_pending) {
        *event = {playback.last_key, 0, playback.alt_down && !playback.ctrl_down};
        playback.last_key = 0;
        playback.key_up_pending = 0;
        playback.other_key_since_alt = 1;
        return 1;
    }
    if (key_queue.read >= key_queue.count) {
        return 0;
    }
    uint16_t key = key_queue.keys[key_queue.read++];
    playback.last_key = key;
    event->key = key;
    if (key == KEY_SHIFT || key == KEY_CTRL) {
        BOOL* flag = key == KEY_SHIFT ? &playback.shift_down : &playback.ctrl_down;
        *flag = !*flag;
        event->down = *flag;
    } else if (key == KEY_ALT) {
        playback.alt_down = !playback.alt_down;
        event->down = playback.alt_down;
        if (playback.alt_down) {
            playback.other_key_since_alt = 0;
        }
    } else {
        event->down = 1;
        playback.key_up_pending = 1;
        playback.other_key_since_alt = 1;
    }
    // alt_down is already 0 when Alt is released, so that release is judged by what came since its
    // press. Entries 18, 18 give WM_SYSKEYDOWN and WM_SYSKEYUP; 18, 70, 18 give system messages up
    // to the release of 70, then a plain WM_KEYUP.
    event->system = key == KEY_ALT && !event->down
                        ? !playback.other_key_since_alt && !playback.ctrl_down
                        : playback.alt_down && !playback.ctrl_down;
    return 1;
}

static UINT KeyEventMessage(const KEYEVENT* event) {
    if (event->system) {
        return event->down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    }
    return event->down ? WM_KEYDOWN : WM_KEYUP;
}

static void KeyPlaybackStop(void) {
    UnhookWindowsHookEx(playback.hook);
    playback.hook = HHOOK();
}

LRESULT JRNLPLAYBACKHOOK(int code, WPARAM wparam, LPARAM lparam) {
    // Without this fetch the first HC_GETNEXT would report the zeroed event left by
    // KeyPlaybackStart.
    if (playback.first_call_pending) {
        KeyNextEvent(&playback.current);
        playback.first_call_pending = 0;
    }
    switch (static_cast<int16_t>(code)) {
        // The system may ask for the same event several times, so this case reads `current`
        // without advancing; HC_SKIP does the advancing.
        case HC_GETNEXT: {
            EVENTMSG* event = reinterpret_cast<EVENTMSG*>(lparam);
            uint16_t key = playback.current.key & 0xFF;
            event->message = KeyEventMessage(&playback.current);
            // The scan code goes in the high byte and the virtual key in the low one: key 0x41
            // with scan code 0x1E gives 0x1E41.
            event->paramL = static_cast<UINT>(MapVirtualKey(key, 0) << 8 | key);
            event->paramH = 1;
            event->time = GetTickCount();
            return 0;
        }
        case HC_SKIP:
            if (!KeyNextEvent(&playback.current)) {
                // Clearing the handle is also what ends the message loop in SENDKEYS.
                KeyPlaybackStop();
            }
            return 0;
        case HC_SYSMODALOFF: {
            // Copied first, because KeyPlaybackStop clears the field and the next hook is still
            // called with this handle.
            HHOOK hook = playback.hook;
            KeyPlaybackStop();
            return CallNextHookEx(hook, code, wparam, lparam);
        }
        default:
            return CallNextHookEx(playback.hook, code, wparam, lparam);
    }
}

BOOL KeyPlaybackStart(void) {
    // Drops modifiers that an earlier key string left down; the parsed keys and their count stay
    // as they are.
    playback = KEYPLAYBACK{};
    key_queue.read = 0;
    playback.first_call_pending = 1;
    playback.hook =
        SetWindowsHookEx(WH_JOURNALPLAYBACK, JRNLPLAYBACKHOOK, vellib_instance, HTASK());
    return playback.hook != HHOOK();
}

BOOL KeyPlaybackRunning(void) {
    return playback.hook != HHOOK();
}
