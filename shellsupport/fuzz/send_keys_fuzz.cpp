// SENDKEYS on any string, played into an edit control of another task: the result is a code from
// 0 to 6; with a code from 1 to 6 no key reached the program; no playback hook is left behind;
// and since every construct toggles its modifiers in pairs, none is left down.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor_program.h"
#include "fuzz_session.h"
#include "kernel/core/scheduler.h"
#include "key_queue.h"
#include "user/hook/hook_chains.h"

HINSTANCE vellib_instance;

namespace {

vellib::testing::EditorProgram editor;
size_t keys_retrieved;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Session& session = vellib::fuzz::fuzz_session();
    // The keys themselves may close the editor ("%{F4}"), so it is opened again when gone.
    if (!IsWindow(editor.window)) {
        editor.on_message = [](const MSG& message) {
            keys_retrieved += message.message >= WM_KEYDOWN && message.message <= WM_SYSKEYUP;
        };
        vellib::testing::start_editor_program(session.scheduler(), editor);
    }
    SetWindowText(editor.edit, "");
    std::string keys(reinterpret_cast<const char*>(data), size);
    keys = keys.substr(0, keys.find('\0'));
    keys_retrieved = 0;
    int16_t result = -1;
    session.scheduler().start({"SENDER.EXE", [&keys, &result] {
                                   result = SENDKEYS(editor.window, keys.c_str());
                                   return 0;
                               }});
    session.scheduler().run_until_idle();
    bool played = keys_retrieved > 0;
    if (result < 0 || result > 6 || (result != 0 && played) ||
        session.service<platform::HookChains>().installed(WH_JOURNALPLAYBACK) ||
        GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) {
        std::abort();
    }
    return 0;
}
