/*
 * Sets up the working folder for a command and reports what a run left on drive C: in a form that
 * tests can compare.
 */
#include "unbundle_fixture.h"

#include <algorithm>
#include <filesystem>

#include "kernel/dos/dos_machine.h"

namespace unbundle_testing {

void UnbundleTest::work_in(const std::string& folder) {
    std::filesystem::create_directories(drive_c() / folder);
    // The directory is set for the task owning the shell's window, since that is where the command
    // gets its own from.
    HTASK host = GetWindowTask(shell().window());
    platform::DosError error =
        session().service<platform::DosMachine>().set_task_directory(host.value(), "C:\\" + folder);
    ASSERT_EQ(error, platform::DosError::None);
}

std::vector<std::string> UnbundleTest::drive_contents() const {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive_c())) {
        std::string relative = std::filesystem::relative(entry.path(), drive_c()).string();
        entries.push_back(entry.is_directory() ? relative + "/" : relative);
    }
    // The iterator's order is unspecified; sorting makes exact comparison possible.
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace unbundle_testing
