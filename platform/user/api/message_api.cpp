/*
 * Forwards the message calls of the Windows API to the session's message system, turning yes-or-no
 * results into BOOL. The wrappers keep no state; a message's time and position are read back from
 * the last one retrieved. Null pointers and a null task are dealt with here, before references and
 * the task's value are passed on.
 */
#include "kernel/core/scheduler.h"
#include "user/api/user_services.h"
#include "win16/message.h"

using namespace platform::user_api;

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return messages().post(hwnd, message, wparam, lparam) ? TRUE : FALSE;
}

BOOL PostAppMessage(HTASK task, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!task) {
        return FALSE;
    }
    return messages().post_to_task(task.value(), message, wparam, lparam) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return messages().send(hwnd, message, wparam, lparam);
}

BOOL InSendMessage() {
    return messages().in_send() ? TRUE : FALSE;
}

void ReplyMessage(LRESULT result) {
    messages().reply(result);
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    // get fills a reference, so a null msg needs a scratch target whose contents are dropped.
    MSG ignored;
    return messages().get(msg ? *msg : ignored, {hwnd, first, last}) ? TRUE : FALSE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    MSG ignored;
    return messages().peek(msg ? *msg : ignored, {hwnd, first, last}, flags) ? TRUE : FALSE;
}

void WaitMessage() {
    messages().wait_message();
}

LRESULT DispatchMessage(const MSG* msg) {
    return msg ? messages().dispatch(*msg) : 0;
}

void PostQuitMessage(int exit_code) {
    messages().post_quit(exit_code);
}

LONG GetMessageTime() {
    return static_cast<LONG>(messages().last_retrieved().time);
}

DWORD GetMessagePos() {
    // The x goes in the low word and y in the high: (10, 20) gives 0x0014000A.
    const POINT& pt = messages().last_retrieved().pt;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}
