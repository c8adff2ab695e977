// Program Manager (PROGMAN.EXE) with groups from its state file, the host shell's window
// registered with VELLIB, the subclassing exports, and a scripted user for the "&Icon..." item
// and the "Change Group Icon" dialog.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "user/harness/scripted_user.h"
#include "vellib_fixture.h"

namespace vellib::testing {

class GroupIconsTest : public VellibTest {
  protected:
    void SetUp() override;

    // Program Manager's state file: one line per group, "G\t<minimised>\t<active>\t<title>".
    void seed_groups(const std::string& state);
    HWND start_progman();
    std::vector<HWND> groups() const;
    HWND group(const std::string& title) const;

    BOOL subclass(HWND caller) { return subclass_(caller); }
    BOOL unsubclass(HWND caller) { return unsubclass_(caller); }

    void set_icon_entry(const std::string& title, const std::string& value);
    std::string icon_entry(const std::string& title);
    // The key names of the GroupIcon section.
    std::vector<std::string> icon_entry_keys();

    // The ids of the window's system menu, in order; how many of them are item 200, and its text.
    static std::vector<UINT> menu_ids(HWND window);
    static long icon_item_count(HWND window);
    static std::string icon_item_text(HWND window);
    // The chooser while it is up, else 0.
    static HWND chooser();

    platform::ScriptedUser& user() { return *user_; }

    HWND shell_;
    HWND progman_;

  private:
    SUBCLASSPROGMANPROC subclass_ = nullptr;
    UNSUBCLASSPROGMANPROC unsubclass_ = nullptr;
    std::unique_ptr<platform::ScriptedUser> user_;
};

}  // namespace vellib::testing
