// The package installed from disks built from the build, headless, into an empty C:, and then
// used: an item of the Program Manager group that INSTALL built starts the installed program.
#include <algorithm>

#include "install_fixture.h"
#include "launcher/distribution_disks.h"
#include "launcher/install_command.h"
#include "standins/progman/inspection.h"

namespace install::testing {
namespace {

// Joins the launcher's disk builder and install command with a Program Manager session, so the
// installed files and group are tested as the user would meet them.
class InstallEndToEndTest : public platform::testing::SessionTest {
  protected:
    // Builds the disks and installs them as `velora install DISK1 --yes` does.
    int install_from_built_disks() {
        // The disks go beside the host folder of C:, not inside it, so they cannot be mistaken for
        // installed files.
        fs::path disks = drive_c().parent_path() / "disks";
        // A non-fatal check, since the fatal kind returns without a value and this function has to
        // return the command's result.
        EXPECT_GE(launcher::build_distribution_disks({VELORA_PACKAGE_DIR, disks, std::nullopt}), 2);
        launcher::Options options;
        options.action = launcher::Action::Install;
        options.drives = {{'C', drive_c(), platform::DriveType::Fixed}};
        options.state_dir = state_dir();
        options.package_dir = VELORA_PACKAGE_DIR;
        options.arguments = {(disks / "DISK1").string(), "--yes"};
        return launcher::run_install_command(options);
    }
    static std::vector<HWND> group_windows() {
        std::vector<HWND> found;
        // The callback captures nothing, as a plain function pointer is needed; the vector travels
        // through the LPARAM instead. Returning TRUE keeps the enumeration going, so every group
        // window is collected.
        EnumChildWindows(
            FindWindow("Progman", nullptr),
            [](HWND hwnd, LPARAM param) -> BOOL {
                char name[32] = {};
                GetClassName(hwnd, name, sizeof name);
                if (std::string(name) == "PMGroup") {
                    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }
};

TEST_F(InstallEndToEndTest, TheInstalledGroupsItemStartsTheInstalledProgram) {
    // Installation has to come first: the group that Program Manager shows below is the one
    // INSTALL built.
    ASSERT_EQ(install_from_built_disks(), 0);
    EXPECT_TRUE(fs::exists(drive_c() / "VELORA" / "PICKAPP.EXE"));

    session();
    // WinExec reports success by a value above 32; smaller ones are error codes.
    ASSERT_GT(WinExec("PROGMAN", SW_SHOWNORMAL), 32u);
    run_expecting(platform::RunOutcome::Idle);
    std::vector<HWND> groups = group_windows();
    auto velora = std::find_if(groups.begin(), groups.end(), [](HWND group) {
        char title[64] = {};
        GetWindowText(group, title, sizeof title);
        return std::string(title) == "Velora";
    });
    ASSERT_NE(velora, groups.end());
    auto& modules = session().service<platform::ModuleRegistry>();
    // Taken before the double-click, so that the check below proves it started exactly one program
    // and that the last record is that one.
    size_t before = modules.exec_log().size();
    PostMessage(*velora, WM_LBUTTONDBLCLK, 0, MAKELONG(10, 10));  // the first item's cell
    platform::RunResult rested = scheduler().run_until_idle();
    ASSERT_EQ(modules.exec_log().size(), before + 1);
    const platform::ExecRecord& exec = modules.exec_log().back();
    EXPECT_EQ(exec.command_line, "C:\\VELORA\\PICKAPP.EXE");
    ASSERT_GT(exec.result, 32u);
    const std::vector<platform::TaskEnd>& ended = scheduler().ended();
    // The program is expected to have run to its end by the time the scheduler is idle, so it is
    // looked for among the ended tasks.
    auto pickapp = std::find_if(ended.begin(), ended.end(), [](const platform::TaskEnd& end) {
        return end.module == "PICKAPP.EXE";
    });
    ASSERT_NE(pickapp, ended.end()) << rested.describe();
    EXPECT_EQ(pickapp->exit_code, 1) << "PICKAPP passed its start-up checks on the installed file";
    // Together with the exit code this shows that it ended by itself.
    EXPECT_FALSE(pickapp->killed);
}

}  // namespace
}  // namespace install::testing
