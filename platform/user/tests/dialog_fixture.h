// A session for dialog tests: DLGTEST.DLL (the templates of dialog_modules/dlgtest.rc) loaded,
// the small control classes its templates use, and a dialog procedure that records what it
// receives and lets a test decide its answers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialog_ids.h"
#include "user_test.h"

namespace platform::testing {

inline constexpr UINT WM_MEASUREITEM_FOR_TEST = 0x002C;

// Answers instead of the recording procedure's defaults when it returns a value.
using DialogHandler = std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)>;

class DialogTest : public UserTest {
  public:
    // EM_SETSEL requests the test edit fields received: (field, lParam).
    static std::vector<std::pair<HWND, LPARAM>>& selections();

  protected:
    DialogTest() { config().package_dir = DIALOG_TEST_MODULE_DIR; }
    void SetUp() override;

    HINSTANCE module() const { return module_; }
    // Every message the dialog procedure received, in order.
    static std::vector<Received>& dialog_messages();
    // The messages of these kinds that the dialog procedure received, in order.
    static std::vector<UINT> dialog_message_kinds(std::initializer_list<UINT> kinds);
    static std::optional<Received> first_dialog_message(UINT message);
    // WM_COMMAND ids the dialog procedure received.
    static std::vector<int> commands();
    static void on_dialog(DialogHandler handler);

    // Records every message; WM_INITDIALOG answers TRUE; IDOK, IDCANCEL and 9 end the dialog
    // with their id; everything else is left to the default handling.
    static BOOL recording_dialog(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

    // Runs DialogBoxParam in a task of its own; the result arrives in `result`.
    TaskId run_dialog(LPCSTR name, std::optional<int>& result, HWND owner = HWND(),
                      LPARAM param = 0);
    static size_t top_level_window_count();
    // The dialog window that is up (the active window) once the session is idle.
    HWND dialog_up() const { return GetActiveWindow(); }

  private:
    void register_controls();
    HINSTANCE module_;
};

}  // namespace platform::testing
