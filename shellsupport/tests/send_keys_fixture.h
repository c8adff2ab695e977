// A program of another task with an edit control that takes the keys, and the shell's task that
// sends them: what SENDKEYS returned, the key messages the program retrieved, and the edit
// control's text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "editor_program.h"
#include "vellib_fixture.h"

namespace vellib::testing {

using KeyMessages = std::vector<std::pair<UINT, WPARAM>>;

struct Sent {
    int16_t result = -1;
    KeyMessages keys;
    std::vector<LPARAM> key_lparams;
    std::string text;
};

class SendKeysTest : public VellibTest {
  protected:
    void SetUp() override;

    // SENDKEYS from the shell's task to the editor's window, until the session is idle again.
    Sent send(const std::string& keys);
    HWND editor() const { return editor_.window; }

    // Clears the edit control and what was recorded.
    void clear();

  private:
    SENDKEYSPROC send_keys_ = nullptr;
    // The editor's task may still run while the session ends, after the fixture's own members.
    static inline EditorProgram editor_;
    static inline Sent recorded_;
};

}  // namespace vellib::testing
