/*
 * Checks the machine-wide side of the DOS emulation: drives and free space, version, date and
 * time, Windows directories, environment and the current directory of tasks. Tests adjust the
 * configuration before they first use the machine, or change the running machine through its own
 * methods, then ask through DOS and Windows calls. Drive numbers need care, since GetDriveType
 * counts from zero, while the dos_ drive calls count from one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/core/session_clock.h"
#include "kernel/tests/dos_test_fixture.h"
#include "win16/file.h"

namespace platform {
namespace {

class DosMachineTest : public DosTest {
  protected:
    std::filesystem::path folder(const std::string& name) {
        std::filesystem::path out = drive_c().parent_path() / name;
        // Creating a folder that already exists does no harm, so tests can call this again just to
        // get the path.
        std::filesystem::create_directories(out);
        return out;
    }
    // 100-byte sectors, 2 per cluster: 1,400,000 bytes are exactly 7,000 clusters.
    DriveSettings small_disk(char letter, uint16_t free_clusters) {
        DiskGeometry geometry{100, 2, 20000, free_clusters};
        return {letter, DriveType::Fixed, folder(std::string(1, letter)), "", geometry};
    }
};

TEST_F(DosMachineTest, DriveTypesByZeroBasedNumber) {
    // No host folder is given, so the drive has no disk in it. It must still report its type.
    machine().add_drive({'A', DriveType::Removable, std::nullopt, "", std::nullopt});
    // Zero stands for A:, so 22 is W: and 25 is Z:. B: does not exist and gives 0, as do numbers
    // outside A: to Z:; '[' follows 'Z', so the last case is 26 again.
    const std::vector<std::pair<int, UINT>> cases = {
        {0, DRIVE_REMOVABLE}, {1, 0},  {2, DRIVE_FIXED}, {22, DRIVE_REMOTE},
        {25, DRIVE_REMOTE},   {26, 0}, {-1, 0},          {'[' - 'A', 0}};
    for (auto [drive, expected] : cases) {
        EXPECT_EQ(GetDriveType(drive), expected) << drive;
    }
}

TEST_F(DosMachineTest, SelectingADriveReportsTheLogicalDriveCount) {
    config().last_drive = 5;
    folder("d");
    config().drives.push_back({'D', folder("d"), DriveType::Fixed});
    machine();
    unsigned count = 0;
    unsigned drive = 0;
    ASSERT_EQ(dos_setdrive(4, &count), 0);
    // The count is the configured last drive, not the number of drives that exist: B: is missing
    // and is counted all the same.
    EXPECT_EQ(count, 5u);
    dos_getdrive(&drive);
    EXPECT_EQ(drive, 4u);
    dos_setdrive(2, &count);  // B: does not exist: the current drive stays
    dos_getdrive(&drive);
    EXPECT_EQ(drive, 4u);
    EXPECT_EQ(count, 5u);
}

TEST_F(DosMachineTest, FreeSpaceShrinksByWholeClustersAsFilesGrow) {
    machine().add_drive(small_disk('E', 7000));
    diskfree_t free{};
    ASSERT_EQ(dos_getdiskfree(5, &free), 0);
    EXPECT_EQ(uint64_t{free.avail_clusters} * free.sectors_per_cluster * free.bytes_per_sector,
              1'400'000u);
    EXPECT_EQ(free.total_clusters, 20000u);
    int handle = -1;
    ASSERT_EQ(dos_creat("E:\\GROW.DAT", 0, &handle), 0);
    UINT done = 0;
    dos_write(handle, "x", 1, &done);
    dos_getdiskfree(5, &free);
    // A single byte already takes a whole 200-byte cluster. The next 199 bytes fill that cluster
    // exactly, so the free count stays at 6999 until the delete gives it back.
    EXPECT_EQ(free.avail_clusters, 6999u);
    std::string block(199, 'y');
    dos_write(handle, block.data(), 199, &done);
    dos_getdiskfree(5, &free);
    EXPECT_EQ(free.avail_clusters, 6999u);
    dos_close(handle);
    ASSERT_EQ(dos_unlink("E:\\GROW.DAT"), 0);
    dos_getdiskfree(5, &free);
    EXPECT_EQ(free.avail_clusters, 7000u);
}

TEST_F(DosMachineTest, WriteToAFullDiskStoresWhatFitsWithoutAnError) {
    machine().add_drive(small_disk('E', 2));  // 400 bytes
    int handle = -1;
    ASSERT_EQ(dos_creat("E:\\FULL.DAT", 0, &handle), 0);
    std::string data(500, 'z');
    UINT done = 0;
    EXPECT_EQ(dos_write(handle, data.data(), 500, &done), 0);
    // Two clusters of 200 bytes hold 400 of the 500 bytes. The call still returns 0, so a caller
    // must compare the count to notice the full disk.
    EXPECT_EQ(done, 400u);
    EXPECT_EQ(dos_write(handle, data.data(), 10, &done), 0);
    EXPECT_EQ(done, 0u);
    DWORD position = 0;
    dos_seek(handle, 0, DOS_SEEK_SET, &position);
    EXPECT_EQ(dos_write(handle, data.data(), 10, &done), 0);
    EXPECT_EQ(done, 10u);  // overwriting takes no new clusters
    dos_close(handle);
    EXPECT_EQ(std::filesystem::file_size(folder("E") / "FULL.DAT"), 400u);
}

TEST_F(DosMachineTest, InvalidAndNotReadyDrivesHaveNoFreeSpace) {
    machine().add_drive({'A', DriveType::Removable, std::nullopt, "", std::nullopt});
    diskfree_t free{};
    // Here 1 is A:, 2 is B: and 0 is the current drive. A drive that does not exist gives 15,
    // while one without a disk gives 21, not ready.
    EXPECT_EQ(dos_getdiskfree(2, &free), 15);
    EXPECT_EQ(dos_getdiskfree(30, &free), 15);
    EXPECT_EQ(dos_getdiskfree(1, &free), 21);
    ASSERT_EQ(dos_getdiskfree(0, &free), 0);
    EXPECT_GT(free.total_clusters, 0u);
}

TEST_F(DosMachineTest, DosVersionComesFromTheConfigurationAndCanBeChanged) {
    config().dos_version = 0x0330;
    machine();
    BYTE major = 0, minor = 0;
    dos_version(&major, &minor);
    EXPECT_EQ(major, 3);
    // The setting holds the major version in its high byte and the minor in its low byte, so
    // 0x0330 splits into 3 and 0x30.
    EXPECT_EQ(minor, 0x30);
    machine().set_dos_version(0x0500);
    // GetVersion puts DOS in the high word, major byte first, and Windows in the low word with the
    // bytes the other way round: 0x0A03 is Windows 3.10.
    EXPECT_EQ(HIWORD(GetVersion()), 0x0500);
    EXPECT_EQ(LOWORD(GetVersion()), 0x0A03);
}

TEST_F(DosMachineTest, DateAndTimeComeFromTheSessionClock) {
    LocalTime when;
    when.year = 1996;
    when.month = 2;
    when.day = 29;
    when.hour = 23;
    when.minute = 59;
    when.second = 58;
    // The weekday counts from Sunday as 0, so 4 is a Thursday, which 29 February 1996 was.
    when.weekday = 4;
    session().service<SessionClock>().set_local_time(when);
    dosdate_t date{};
    dostime_t time{};
    dos_getdate(&date);
    dos_gettime(&time);
    EXPECT_EQ(date.year, 1996);
    EXPECT_EQ(date.month, 2);
    EXPECT_EQ(date.day, 29);
    EXPECT_EQ(date.dayofweek, 4);
    EXPECT_EQ(time.hour, 23);
    EXPECT_EQ(time.minute, 59);
}

TEST_F(DosMachineTest, WindowsAndSystemDirectoriesExistOnDriveW) {
    machine();
    char buffer[64];
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), std::strlen("W:\\WINDOWS"));
    EXPECT_STREQ(buffer, "W:\\WINDOWS");
    // When the buffer is too small, the result is the size needed with the terminator, 17 + 1 =
    // 18. On success it is the length without it.
    EXPECT_EQ(GetSystemDirectory(buffer, 5), std::strlen("W:\\WINDOWS\\SYSTEM") + 1);
    GetSystemDirectory(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "W:\\WINDOWS\\SYSTEM");
    int handle = -1;
    ASSERT_EQ(dos_creat("W:\\WINDOWS\\SYSTEM\\X.INI", 0, &handle), 0);
    dos_close(handle);
    EXPECT_TRUE(std::filesystem::exists(state_dir() / "WINDOWS" / "SYSTEM" / "X.INI"));
    // The mapping also works backwards: a host path below the state folder turns into its W: path.
    EXPECT_EQ(machine().dos_path_of(state_dir() / "WINDOWS" / "SYSTEM" / "X.INI"),
              "W:\\WINDOWS\\SYSTEM\\X.INI");
}

TEST_F(DosMachineTest, EnvironmentIsLookedUpWithoutRegardToCase) {
    config().environment = {"PATH=C:\\BIN;C:\\TOOLS", "TEMP=C:\\TMP", "EMPTY="};
    machine();
    EXPECT_STREQ(rt_getenv("PATH"), "C:\\BIN;C:\\TOOLS");
    EXPECT_STREQ(rt_getenv("temp"), "C:\\TMP");
    EXPECT_STREQ(rt_getenv("EMPTY"), "");
    // PAT is only the start of PATH, so a match has to reach the equals sign. EMPTY exists with no
    // value and gives an empty string, not null.
    EXPECT_EQ(rt_getenv("PAT"), nullptr);
    EXPECT_EQ(rt_getenv("MISSING"), nullptr);
    const char* block = GetDOSEnvironment();
    std::vector<std::string> entries;
    // The block is a run of zero-terminated strings closed by an empty one. Each step skips a
    // string and its terminator; "EMPTY=" is not empty itself, so it does not end the walk early.
    for (const char* at = block; *at; at += std::strlen(at) + 1) {
        entries.emplace_back(at);
    }
    EXPECT_EQ(entries, config().environment);
}

TEST_F(DosMachineTest, ChildTasksInheritDirectoriesAndEnvironmentFirstLevelTasksStartFresh) {
    config().environment = {"PATH=C:\\"};
    put("work/file.txt", "x");
    std::string child_cwd, child_path, fresh_cwd;
    scheduler().start({"parent", [&] {
                           // The directory must change before the child starts, since the child is
                           // expected to begin in its parent's current directory.
                           dos_chdir("C:\\WORK");
                           Session::current().scheduler().start_and_run_until_blocked(
                               {"child", [&] {
                                    char cwd[80];
                                    dos_getcwd(0, cwd, sizeof cwd);
                                    child_cwd = cwd;
                                    child_path = rt_getenv("PATH") ? rt_getenv("PATH") : "";
                                    return 0;
                                }});
                           return 0;
                       }});
    // This task is started by the test and not by another task, so the change made in the first
    // one must not reach it.
    scheduler().start({"first level", [&] {
                           char cwd[80];
                           dos_getcwd(0, cwd, sizeof cwd);
                           fresh_cwd = cwd;
                           return 0;
                       }});
    machine();
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(child_cwd, "C:\\WORK");
    EXPECT_EQ(child_path, "C:\\");
    EXPECT_EQ(fresh_cwd, "C:\\");
}

TEST_F(DosMachineTest, ALauncherChoosesWhereATaskStarts) {
    machine().add_drive({'A', DriveType::Removable, std::nullopt, "", std::nullopt});
    std::string cwd_seen;
    TaskId task = scheduler().start({"installer", [&] {
                                         char cwd[80];
                                         dos_getcwd(0, cwd, sizeof cwd);
                                         cwd_seen = cwd;
                                         return 0;
                                     }});
    EXPECT_EQ(machine().set_task_directory(task, "Q:\\"), DosError::InvalidDrive);
    // The directory is set after the task is started but before the scheduler runs it. A: holds no
    // disk, so the path cannot be checked for existence; it is accepted and later reported in
    // upper case.
    EXPECT_EQ(machine().set_task_directory(task, "a:\\setup"), DosError::None);
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(cwd_seen, "A:\\SETUP");
}

}  // namespace
}  // namespace platform
