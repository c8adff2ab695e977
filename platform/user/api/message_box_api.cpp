/*
 * Shows a message box by handing the arguments unchanged to the current session's message box
 * service and returning its answer.
 */
#include "kernel/core/session.h"
#include "user/message_box/message_boxes.h"
#include "win16/message_box.h"

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    return platform::Session::current().service<platform::MessageBoxes>().show(owner, text, caption,
                                                                               style);
}
