/*
 * Plays key strings from a sender task into an editor program and records what arrives. SetUp
 * installs a message callback that fills the static recorded_; send() clears it, runs the sender
 * until the session is idle, and returns a copy with the result and the edit text added.
 */
#include "send_keys_fixture.h"

namespace vellib::testing {

void SendKeysTest::SetUp() {
    VellibTest::SetUp();
    send_keys_ = entry<SENDKEYSPROC>(VELLIB_ORDINAL_SENDKEYS);
    ASSERT_NE(send_keys_, nullptr);
    // The record is static and outlives a test, so it is emptied before the editor starts.
    recorded_ = Sent();
    editor_.on_message = [](const MSG& message) {
        if (message.message >= WM_KEYDOWN && message.message <= WM_SYSKEYUP &&
            message.message != WM_CHAR) {
            recorded_.keys.emplace_back(message.message, message.wParam);
            recorded_.key_lparams.push_back(message.lParam);
        }
    };
    start_editor_program(scheduler(), editor_);
    // The shell's own window is the active one when it sends.
    window_task("VELORA.EXE", "Velora", {0, 300, 200, 400});
}

void SendKeysTest::clear() {
    SetWindowText(editor_.edit, "");
    recorded_ = Sent();
}

Sent SendKeysTest::send(const std::string& keys) {
    clear();
    // Stays -1 if the sender never gets as far as a result. The task writes to it by reference, so
    // the scheduler must finish before this function returns.
    int16_t result = -1;
    scheduler().start({"SENDER.EXE", [this, &keys, &result] {
                           result = send_keys_(editor_.window, keys.c_str());
                           return 0;
                       }});
    scheduler().run_until_idle();
    Sent sent = recorded_;
    sent.result = result;
    char text[512] = "";
    GetWindowText(editor_.edit, text, sizeof text);
    sent.text = text;
    return sent;
}

}  // namespace vellib::testing
