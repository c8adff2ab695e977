/*
 * Maps between characters and keys with the session's keyboard layout, and turns key-down messages
 * into character messages.
 */
#include "user/api/user_services.h"
#include "user/input/system_input.h"
#include "user/keyboard/key_translation.h"
#include "user/keyboard/keyboard_settings.h"
#include "win16/input.h"
#include "win16/keyboard.h"
#include "win16/message.h"

using namespace platform::user_api;

namespace {

const platform::KeyboardLayout& layout() {
    return session().service<platform::KeyboardSettings>().layout();
}

}  // namespace

WORD VkKeyScan(char character) {
    std::optional<platform::TypedCharacter> key = layout().key_for(character);
    // The shift state is in the high byte: state 1 with key 0x41 gives 0x0141. 0xFFFF means that
    // no key types the character.
    return key ? static_cast<WORD>((key->shift_state << 8) | key->virtual_key) : 0xFFFF;
}

UINT MapVirtualKey(UINT code, UINT map_type) {
    return map_type == 0 && code <= 0xFF ? layout().scan_code(static_cast<BYTE>(code)) : 0;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    std::optional<char> typed =
        platform::typed_character(layout(), session().service<platform::SystemInput>().keys(),
                                  static_cast<BYTE>(msg->wParam));
    if (!typed) {
        return FALSE;
    }
    UINT message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // Posted to the window that got the key. The BYTE cast keeps a character such as 0xE9 from
    // being extended as a negative number.
    return PostMessage(msg->hwnd, message, static_cast<BYTE>(*typed), msg->lParam);
}
