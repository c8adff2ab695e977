/*
 * Prepares a session with a registered shell window, starts Program Manager in it, and reads back
 * what the tests compare: group windows, system menus and profile entries. SetUp fetches the
 * exports and registers the window; a test then seeds the groups before start_progman, which
 * stores the main window that groups() and group() search. Icon entries live in the GroupIcon
 * section of VELORA.INI and are written and read through the profile calls.
 */
#include "group_icons_fixture.h"

#include <algorithm>
#include <fstream>

#include "kernel/core/windows_directory.h"

namespace vellib::testing {

void GroupIconsTest::SetUp() {
    VellibTest::SetUp();
    subclass_ = entry<SUBCLASSPROGMANPROC>(VELLIB_ORDINAL_SUBCLASSPROGMAN);
    unsubclass_ = entry<UNSUBCLASSPROGMANPROC>(VELLIB_ORDINAL_UNSUBCLASSPROGMAN);
    ASSERT_TRUE(subclass_ && unsubclass_);
    // The window has to exist before it can be registered on the next line. The tests later pass
    // it as the caller that may subclass.
    shell_ = window_task("VELORA.EXE", "Velora", {0, 0, 200, 100});
    ASSERT_EQ(entry<INITWINDOWHANDLEPROC>(VELLIB_ORDINAL_INITWINDOWHANDLE)(shell_), 1);
    user_ = std::make_unique<platform::ScriptedUser>(session());
}

void GroupIconsTest::seed_groups(const std::string& state) {
    // The file is written on the host, straight into the directory that stands for the Windows
    // directory. This must happen before start_progman for the groups to appear.
    std::filesystem::path file = platform::windows_directory_host(config()) / "PROGMAN.GRP";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << state;
}

HWND GroupIconsTest::start_progman() {
    // WinExec reports errors as values up to 32, so only a larger one means that the program
    // started.
    EXPECT_GT(WinExec("PROGMAN", SW_SHOWNORMAL), 32u);
    // The new task must get its turn first, or its window would not be there for FindWindow to
    // find.
    user().run();
    progman_ = FindWindow("Progman", nullptr);
    EXPECT_TRUE(progman_);
    return progman_;
}

std::vector<HWND> GroupIconsTest::groups() const {
    std::vector<HWND> found;
    // The callback captures nothing, so that it can be a plain function pointer; the result vector
    // travels through the LPARAM. Returning TRUE keeps the enumeration going past windows of other
    // classes.
    EnumChildWindows(
        progman_,
        [](HWND window, LPARAM param) -> BOOL {
            char name[16] = {};
            GetClassName(window, name, sizeof name);
            if (std::string(name) == "PMGroup") {
                reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Searches the groups afresh on each call and returns the first whose title matches exactly, or a
// null handle if none does.
HWND GroupIconsTest::group(const std::string& title) const {
    for (HWND window : groups()) {
        char text[128] = {};
        GetWindowText(window, text, sizeof text);
        if (title == text) {
            return window;
        }
    }
    return HWND();
}

void GroupIconsTest::set_icon_entry(const std::string& title, const std::string& value) {
    ASSERT_TRUE(WritePrivateProfileString("GroupIcon", title.c_str(), value.c_str(), "VELORA.INI"));
}

std::string GroupIconsTest::icon_entry(const std::string& title) {
    char value[160] = {};
    GetPrivateProfileString("GroupIcon", title.c_str(), "", value, sizeof value, "VELORA.INI");
    return value;
}

std::vector<std::string> GroupIconsTest::icon_entry_keys() {
    char keys[1024] = {};
    // With a null key the call fills the buffer with the key names, one after another, each ended
    // by a zero.
    int length = GetPrivateProfileString("GroupIcon", nullptr, "", keys, sizeof keys, "VELORA.INI");
    std::vector<std::string> names;
    // Steps over a name and its zero: for the keys Size and Tools, i goes 0, 5, 11. An empty name
    // marks the end of the list and is taken off again.
    for (int i = 0; i < length; i += static_cast<int>(names.back().size()) + 1) {
        names.emplace_back(keys + i);
        if (names.back().empty()) {
            names.pop_back();
            break;
        }
    }
    return names;
}

std::vector<UINT> GroupIconsTest::menu_ids(HWND window) {
    // FALSE asks for the window's own menu as it stands; TRUE would reset it to the default and
    // lose the added item.
    HMENU menu = GetSystemMenu(window, FALSE);
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        ids.push_back(GetMenuItemID(menu, i));
    }
    return ids;
}

long GroupIconsTest::icon_item_count(HWND window) {
    std::vector<UINT> ids = menu_ids(window);
    // Counting, instead of merely searching, shows up an item that was added twice.
    return std::count(ids.begin(), ids.end(), UINT(200));
}

std::string GroupIconsTest::icon_item_text(HWND window) {
    char text[32] = {};
    GetMenuString(GetSystemMenu(window, FALSE), 200, text, sizeof text, MF_BYCOMMAND);
    return text;
}

HWND GroupIconsTest::chooser() {
    return FindWindow(nullptr, "Change Group Icon");
}

}  // namespace vellib::testing
