// SENDKEYS: the key string parsed whole, then played to the target window through the
// journal-playback hook while this task keeps its messages moving.
//
// The target is activated before the hook goes in: activating another program's window lets
// the previously active program run, and with the hook already in, it could take the first keys
// while it still has the focus.
#include "key_queue.h"

int16_t SENDKEYS(HWND window, LPCSTR keys) {
    int16_t result = KeyQueueParse(keys);
    if (result != SENDKEYS_PLAYED || key_queue.count == 0) {
        return result;
    }
    SetActiveWindow(window);
    if (!KeyPlaybackStart()) {
        return SENDKEYS_NO_HOOK;
    }
    MSG message;
    while (KeyPlaybackRunning()) {
        if (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    return SENDKEYS_PLAYED;
}
