// A module's settings dialog run by the host over an owner window of its own, in the host's task,
// while a scripted user works the dialog from outside: types into fields, clicks buttons and
// answers the message boxes. What the module reported through SAVERINIT before and after the
// dialog, and how the dialog ended, are kept for the test.
#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/core/windows_directory.h"
#include "standins/velora/saver/saver_dialog.h"
#include "standins/velora/saver/tests/saver_host_fixture.h"
#include "user/harness/scripted_user.h"
#include "user/message_box/message_boxes.h"

namespace velora_host::testing {

struct SaverDialogRun {
    bool enabled_before = false;
    bool enabled_after = false;
    std::optional<SaverDialogEnd> end;
    std::string error;
    bool finished = false;
};

class SaverDialogTest : public SaverHostTest {
  protected:
    static constexpr RECT default_owner{100, 50, 540, 430};

    // Loads `dos_path` in the host's task and runs its dialog over an owner covering
    // `owner_rect`; returns once the dialog is up (or could not be shown).
    void open_dialog(const std::string& dos_path, RECT owner_rect = default_owner) {
        user_.emplace(session());
        run_ = SaverDialogRun();
        task_ = scheduler().start({"VELORA.EXE", [this, dos_path, owner_rect] {
                                       host_dialog(dos_path, owner_rect);
                                       return 0;
                                   }});
        user_->run();
        dialog_ = GetActiveWindow();
    }

    HWND dialog() const { return dialog_; }
    HWND control(int id) const { return GetDlgItem(dialog_, id); }
    void type(int id, const char* text) { SetDlgItemText(dialog_, id, text); }
    void set_check(int id, bool checked) {
        SendDlgItemMessage(dialog_, id, BM_SETCHECK, checked ? 1 : 0, 0);
    }
    bool checked(int id) const { return SendDlgItemMessage(dialog_, id, BM_GETCHECK, 0, 0) != 0; }
    std::string text(int id) const {
        char buffer[64] = "";
        GetDlgItemText(dialog_, id, buffer, sizeof buffer);
        return buffer;
    }

    // Clicks OK or Cancel; a message box the dialog shows for it is answered with OK.
    void press(int id) {
        PostMessage(dialog_, WM_COMMAND, WPARAM(id), 0);
        user_->answer(IDOK);
        user_->run();
    }

    // A key the user presses while the dialog is up.
    void press_key(int virtual_key) {
        user_->press(virtual_key);
        user_->run();
    }

    const SaverDialogRun& run() const { return run_; }
    // What the host's task still owned when it ended after the dialog.
    std::vector<platform::Leak> leaks() { return scheduler().end_of(task_)->leaks; }
    const std::vector<platform::MessageBoxRecord>& boxes() {
        return session().service<platform::MessageBoxes>().shown();
    }

    std::string win_ini() {
        std::ifstream in(platform::windows_directory_host(config()) / "WIN.INI", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

  private:
    static LRESULT owner_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        return DefWindowProc(window, message, wparam, lparam);
    }

    void host_dialog(const std::string& dos_path, RECT rect) {
        WNDCLASS owner_class{};
        owner_class.lpfnWndProc = owner_procedure;
        owner_class.lpszClassName = "DialogOwner";
        RegisterClass(&owner_class);
        HWND owner = CreateWindow("DialogOwner", "", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, HWND(), HMENU(),
                                  HINSTANCE(), nullptr);
        std::optional<SaverLibrary> library = SaverLibrary::load(dos_path, run_.error);
        if (library) {
            run_.enabled_before = library->describe().enabled;
            run_.end = run_saver_dialog(*library, owner, run_.error);
            run_.enabled_after = library->describe().enabled;
        }
        DestroyWindow(owner);
        run_.finished = true;
    }

    std::optional<platform::ScriptedUser> user_;
    SaverDialogRun run_;
    platform::TaskId task_ = 0;
    HWND dialog_;
};

}  // namespace velora_host::testing
