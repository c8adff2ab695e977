/*
 * Tests what the host shell does through VELLIB: starting the screen saver, raising the window
 * under the cursor and adding an item to Program Manager's groups. Settings are written to the INI
 * file before `start_shell`, then simulated time and input are fed to the session in exact steps.
 * The timing tests look just before and just after the moment at which something should happen.
 * The remaining ones check that nothing happens without the setting, and that closing the shell
 * undoes its changes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "standins/velora/host_shell.h"
#include "standins/velora/scripted_console.h"
#include "testing/session_fixture.h"
#include "user/hook/hook_chains.h"
#include "user/input/system_input.h"

namespace velora_host {
namespace {

LRESULT plain_window(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProc(window, message, wparam, lparam);
}

// The host shell with VELLIB, its settings in VELORA.INI; a saver run that the shell starts
// stops at its first call, so a test sees when runs start.
class ShellSupportTest : public platform::testing::SessionTest {
  protected:
    // A failed assertion here leaves only this helper, not the test that called it; the test goes
    // on but is marked as failed.
    void set(const char* key, const char* value) {
        session();
        ASSERT_TRUE(WritePrivateProfileString("Velora", key, value, "VELORA.INI"));
    }

    HostShell& start_shell() {
        session();
        shell_ = std::make_unique<HostShell>(scheduler(), console_);
        shell_->use_shell_support();
        // Set before the scheduler runs, so that no saver run can start with another script.
        shell_->shell_support().saver_script.keep_going = [](uint32_t) { return false; };
        scheduler().run_until_idle();
        return *shell_;
    }

    // Starts a second task with a visible window and returns once that task waits for messages.
    // The window covers x from 400 to 599 and y from 300 to 449, so the cursor position (450, 350)
    // used by the tests lies inside it.
    HWND other_window() {
        HWND window;
        // The task outlives this function, but it writes through the captured reference only
        // before its message loop, while `run_until_idle` below still keeps the variable alive.
        scheduler().start({"OTHER.EXE", [&window] {
                               WNDCLASS window_class{};
                               window_class.lpfnWndProc = plain_window;
                               window_class.lpszClassName = "Other";
                               RegisterClass(&window_class);
                               window = CreateWindow(
                                   "Other", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300,
                                   200, 150, HWND(), HMENU(), HINSTANCE(), nullptr);
                               MSG message;
                               while (GetMessage(&message, HWND(), 0, 0)) {
                                   DispatchMessage(&message);
                               }
                               return 0;
                           }});
        scheduler().run_until_idle();
        return window;
    }

    template <typename Procedure>
    Procedure vellib(WORD ordinal) {
        // The cast is unchecked, so `Procedure` must match the signature of the function behind
        // the ordinal.
        return reinterpret_cast<Procedure>(
            GetProcAddress(GetModuleHandle("VELLIB"), MAKEINTRESOURCE(ordinal)));
    }

    ScriptedConsole console_;
    std::unique_ptr<HostShell> shell_;
};

TEST_F(ShellSupportTest, TheShellRegistersItsWindowWithThePackagesVellib) {
    // A text file cannot be loaded as a module, so the lookup by ordinal below succeeds only if
    // the shell did not pick up this file.
    std::ofstream(drive_c() / "VELLIB.DLL") << "a file of that name in the current directory";
    HostShell& shell = start_shell();
    auto permission = vellib<AUTORAISEPERMISIONPROC>(VELLIB_ORDINAL_AUTORAISEPERMISION);
    ASSERT_NE(permission, nullptr) << "VELLIB is loaded";
    EXPECT_EQ(permission(shell.window()), 1);
    EXPECT_TRUE(session().service<platform::HookChains>().installed(WH_GETMESSAGE));
}

TEST_F(ShellSupportTest, TheSaverStartsAfterTheConfiguredIdleTimeSinceTheLastInput) {
    set("Saver", "FADE.SAV");
    set("Saver Delay", "2");
    HostShell& shell = start_shell();
    SetActiveWindow(shell.window());
    SetFocus(shell.window());
    // The key comes 1.5 s after the start. At the first check 3.4 s have passed in all but only
    // 1.9 s since the key, so a count from the start would already have run the saver. The second
    // check is at 2.1 s after the key.
    scheduler().run_for(1500);
    auto& input = session().service<platform::SystemInput>();
    input.key('A', true);
    input.key('A', false);
    scheduler().run_for(1900);
    EXPECT_EQ(shell.shell_support().saver_runs(), 0u) << "1.9 s after the key press";
    scheduler().run_for(200);
    EXPECT_EQ(shell.shell_support().saver_runs(), 1u) << shell.shell_support().saver_error();
}

TEST_F(ShellSupportTest, WithoutASaverDelayNoSaverStarts) {
    set("Saver", "FADE.SAV");
    HostShell& shell = start_shell();
    // Well past the 2 s delay of the test above, so a missing delay is shown to mean no saver at
    // all.
    scheduler().run_for(5000);
    EXPECT_EQ(shell.shell_support().saver_runs(), 0u);
}

TEST_F(ShellSupportTest, AutoRaiseFollowsTheSettingsOnTheShellsTimer) {
    set("Auto Raise", "y");
    set("Auto Raise Delay", "2");
    HostShell& shell = start_shell();
    HWND other = other_window();
    // With the shell active again, a later change to the other window can only come from auto
    // raise.
    SetActiveWindow(shell.window());
    session().service<platform::SystemInput>().mouse(WM_MOUSEMOVE, {450, 350});
    scheduler().run_until_idle();
    // With a delay of 2 the window still stays behind after 250 ms and is up by 350 ms, so the
    // raise falls on the third tick, not the second.
    scheduler().run_for(250);
    EXPECT_EQ(GetActiveWindow(), shell.window()) << "two ticks";
    scheduler().run_for(100);
    EXPECT_EQ(GetActiveWindow(), other) << "the third tick";
}

TEST_F(ShellSupportTest, WithAutoRaiseOffTheWindowUnderTheCursorStaysBehind) {
    HostShell& shell = start_shell();
    other_window();
    SetActiveWindow(shell.window());
    session().service<platform::SystemInput>().mouse(WM_MOUSEMOVE, {450, 350});
    // Far longer than the 350 ms within which the raise happens when the setting is on.
    scheduler().run_for(2000);
    EXPECT_EQ(GetActiveWindow(), shell.window());
}

TEST_F(ShellSupportTest, TheShellUnloadsVellibWhenItsWindowCloses) {
    HostShell& shell = start_shell();
    shell.quit();
    scheduler().run_until_idle();
    EXPECT_EQ(GetModuleHandle("VELLIB"), HMODULE());
    EXPECT_FALSE(session().service<platform::HookChains>().installed(WH_GETMESSAGE));
}

// The item that VELLIB adds to the system menu of Program Manager's groups while they are
// subclassed.
bool group_has_icon_item(HWND main) {
    HWND client = GetWindow(main, GW_CHILD);
    HWND group = client ? GetWindow(client, GW_CHILD) : HWND();
    HMENU menu = group ? GetSystemMenu(group, FALSE) : HMENU();
    return menu && GetMenuItemID(menu, GetMenuItemCount(menu) - 1) == 200;
}

TEST_F(ShellSupportTest, WithGroupIconsTheShellSubclassesProgramManagerWhenItStartsAndGivesItBack) {
    set("Group Icons", "y");
    HostShell& shell = start_shell();
    EXPECT_FALSE(shell.shell_support().group_icons_shown()) << "no Program Manager yet";
    // WinExec returns small numbers as error codes, so a value above 32 means that the program
    // started.
    ASSERT_GT(WinExec("PROGMAN", SW_SHOWNORMAL), 32u);
    scheduler().run_until_idle();
    HWND progman = FindWindow("Progman", nullptr);
    ASSERT_TRUE(progman);
    // The shell was running before Program Manager, so it needs some session time to notice the
    // new window.
    scheduler().run_for(150);
    EXPECT_TRUE(shell.shell_support().group_icons_shown());
    EXPECT_TRUE(group_has_icon_item(progman));

    shell.quit();
    scheduler().run_until_idle();
    EXPECT_EQ(GetModuleHandle("VELLIB"), HMODULE());
    // Program Manager is still running here, so its menu shows whether the shell cleaned up after
    // itself.
    EXPECT_FALSE(group_has_icon_item(progman)) << "given back before VELLIB was unloaded";
}

TEST_F(ShellSupportTest, WithoutGroupIconsProgramManagerIsLeftAlone) {
    HostShell& shell = start_shell();
    ASSERT_GT(WinExec("PROGMAN", SW_SHOWNORMAL), 32u);
    // More than three times the 150 ms that suffice in the test above when the setting is on.
    scheduler().run_for(500);
    EXPECT_FALSE(shell.shell_support().group_icons_shown());
    EXPECT_FALSE(group_has_icon_item(FindWindow("Progman", nullptr)));
}

}  // namespace
}  // namespace velora_host
