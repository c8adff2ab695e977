/*
 * Checks the Windows file calls on top of the DOS layer: the OpenFile search and its flags, the
 * _lopen family, and removable drives with the critical error question. The fixture adds a D:
 * drive and a PATH, so a bare name can be found in several places. OpenFile reports through the
 * OFSTRUCT, where tests read the full path after success and the DOS error after failure. For an
 * empty drive, the error mode decides whether a handler is asked before the call fails.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/tests/dos_test_fixture.h"
#include "win16/file.h"

namespace platform {
namespace {

class DosOpenFileTest : public DosTest {
  protected:
    DosOpenFileTest() {
        std::filesystem::create_directories(tools());
        config().drives.push_back({'D', tools(), DriveType::Fixed});
        config().environment = {"PATH=D:\\;;C:\\BIN"};
    }
    std::filesystem::path tools() const { return drive_c().parent_path() / "tools"; }
    std::filesystem::path windows() const { return state_dir() / "WINDOWS"; }

    // Opens the bare name for reading and tells which file was found.
    std::string found_path(const char* name) {
        OFSTRUCT info{};
        HFILE file = OpenFile(name, &info, OF_READ);
        if (file == HFILE_ERROR) {
            return "error " + std::to_string(info.nErrCode);
        }
        // Closing at once keeps repeated searches from using up the task's handles.
        _lclose(file);
        return info.szPathName;
    }
};

TEST_F(DosOpenFileTest, BareNamesAreSearchedInOrder) {
    machine();
    // Copies are added from the last place searched to the first, so a new one must hide those
    // before it: PATH, program directory, system directory, Windows directory, current directory.
    // The copy in C:\BIN is the exception, as it comes later in PATH and must not win.
    put_host(tools() / "setup.inf", "path");
    EXPECT_EQ(found_path("SETUP.INF"), "D:\\SETUP.INF");
    put("bin/setup.inf", "later path");
    EXPECT_EQ(found_path("SETUP.INF"), "D:\\SETUP.INF");
    put("prog/setup.inf", "program");
    machine().set_program_directory(0, "C:\\PROG");
    EXPECT_EQ(found_path("setup.inf"), "C:\\PROG\\SETUP.INF");
    put_host(windows() / "SYSTEM" / "setup.inf", "system");
    EXPECT_EQ(found_path("setup.inf"), "W:\\WINDOWS\\SYSTEM\\SETUP.INF");
    put_host(windows() / "setup.inf", "windows");
    EXPECT_EQ(found_path("setup.inf"), "W:\\WINDOWS\\SETUP.INF");
    put("setup.inf", "current");
    EXPECT_EQ(found_path("setup.inf"), "C:\\SETUP.INF");
    EXPECT_EQ(found_path("missing.inf"), "error 2");
}

TEST_F(DosOpenFileTest, PathsAreNotSearched) {
    put_host(windows() / "win.ini", "w");
    machine();
    // A drive or folder in the name turns the search off: win.ini is in the Windows directory, but
    // only the bare name finds it.
    EXPECT_EQ(found_path("C:\\WIN.INI"), "error 2");
    EXPECT_EQ(found_path("NODIR\\WIN.INI"), "error 3");
    EXPECT_EQ(found_path("WIN.INI"), "W:\\WINDOWS\\WIN.INI");
}

TEST_F(DosOpenFileTest, ExistParseCreateAndDelete) {
    put("dir/vs000.bmp", "old");
    machine();
    dos_chdir("C:\\DIR");
    OFSTRUCT info{};
    EXPECT_NE(OpenFile("C:\\DIR\\VS000.BMP", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(info.cBytes, sizeof(OFSTRUCT));
    EXPECT_EQ(info.fFixedDisk, 1);
    EXPECT_EQ(OpenFile("C:\\DIR\\VS001.BMP", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, 2u);

    // OF_PARSE only works out the full path from the current directory. It returns 0 and opens or
    // creates nothing.
    EXPECT_EQ(OpenFile("new.bmp", &info, OF_PARSE), 0);
    EXPECT_STREQ(info.szPathName, "C:\\DIR\\NEW.BMP");
    EXPECT_FALSE(std::filesystem::exists(host("dir/NEW.BMP")));

    // The bare name resolves to C:\DIR\VS000.BMP, so the existing file is emptied and rewritten
    // under its lower-case host name.
    HFILE file = OpenFile("VS000.BMP", &info, OF_CREATE | OF_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, "new", 3), 3u);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(contents(host("dir/vs000.bmp")), "new");

    // OF_REOPEN takes the path from the structure and not from the name, so info must still hold
    // the result of the create above.
    file = OpenFile(nullptr, &info, OF_REOPEN | OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    _lclose(file);
    OFSTRUCT unterminated{};
    // The path fills its array without a terminator. The call must treat it as a file that is not
    // found, with error 2.
    std::memset(unterminated.szPathName, 'A', sizeof unterminated.szPathName);
    EXPECT_EQ(OpenFile(nullptr, &unterminated, OF_REOPEN | OF_READ), HFILE_ERROR);
    EXPECT_EQ(unterminated.nErrCode, 2u);
    EXPECT_EQ(OpenFile("VS000.BMP", &info, OF_DELETE), 1);
    EXPECT_FALSE(std::filesystem::exists(host("dir/vs000.bmp")));
    EXPECT_EQ(OpenFile("VS000.BMP", &info, OF_DELETE), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, 2u);
}

TEST_F(DosOpenFileTest, HandleFamilyReadsWritesAndSeeks) {
    machine();
    HFILE file = _lcreat("C:\\DATA.BIN", 0);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, "abcdef", 6), 6u);
    EXPECT_EQ(_llseek(file, 2, 0), 2);
    char buffer[8] = {};
    // Eight bytes are asked for, but only four remain after position 2. The zeroed buffer supplies
    // the terminator the string comparison needs.
    EXPECT_EQ(_lread(file, buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "cdef");
    EXPECT_EQ(_llseek(file, -1, 2), 5);
    // Origin 1 is the current position, which is 5 here, so -10 would land before the start and
    // gives -1.
    EXPECT_EQ(_llseek(file, -10, 1), -1);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    // These calls return an unsigned count, so the error value has to be cast before it can be
    // compared.
    EXPECT_EQ(_lread(file, buffer, 1), static_cast<UINT>(HFILE_ERROR));

    file = _lopen("C:\\DATA.BIN", READ);
    EXPECT_EQ(_lwrite(file, "x", 1), static_cast<UINT>(HFILE_ERROR));
    _lclose(file);
    EXPECT_EQ(_lopen("C:\\NONE.BIN", READ), HFILE_ERROR);
    // The access modes are 0 to 2, so 3 is refused even though the file exists.
    EXPECT_EQ(_lopen("C:\\DATA.BIN", 3), HFILE_ERROR);
}

class DosRemovableTest : public DosOpenFileTest {
  protected:
    DosRemovableTest() {
        std::filesystem::create_directories(disk(1));
        std::filesystem::create_directories(disk(2));
        // Only the second disk holds the file, so reading it proves which disk is in the drive.
        std::ofstream(disk(2) / "install.dat") << "disk two";
    }
    std::filesystem::path disk(int number) const {
        return drive_c().parent_path() / ("disk" + std::to_string(number));
    }
    void add_floppy() {
        // The drive starts with no disk; tests insert one when they need it.
        machine().add_drive({'A', DriveType::Removable, std::nullopt, "", std::nullopt});
    }
};

TEST_F(DosRemovableTest, FailCriticalErrorsModeFailsAtOnceWithoutAsking) {
    add_floppy();
    int asked = 0;
    machine().set_critical_error_handler([&](char) {
        // The counter shows whether the handler ran at all; with SEM_FAILCRITICALERRORS set it
        // must stay at 0.
        ++asked;
        return CriticalAnswer::Retry;
    });
    EXPECT_EQ(SetErrorMode(SEM_FAILCRITICALERRORS), 0u);
    OFSTRUCT info{};
    EXPECT_EQ(OpenFile("A:\\INSTALL.DAT", &info, OF_READ), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, 21u);
    EXPECT_EQ(info.fFixedDisk, 0);
    EXPECT_EQ(asked, 0);
    // SetErrorMode returns the mode it replaces, which shows that the first call took effect.
    EXPECT_EQ(SetErrorMode(0), SEM_FAILCRITICALERRORS);
}

TEST_F(DosRemovableTest, DefaultModeAsksAndRetriesAfterTheDiskIsInserted) {
    add_floppy();
    machine().set_critical_error_handler([this](char drive) {
        // The disk goes in before the answer is given, so the retry finds the file and the
        // program's open succeeds. One question is logged.
        machine().insert_media(drive, disk(2));
        return CriticalAnswer::Retry;
    });
    EXPECT_EQ(dos_contents("A:\\INSTALL.DAT"), "disk two");
    ASSERT_EQ(machine().critical_errors().size(), 1u);
    EXPECT_EQ(machine().critical_errors()[0].drive, 'A');
    EXPECT_EQ(machine().critical_errors()[0].answer, CriticalAnswer::Retry);
}

TEST_F(DosRemovableTest, DefaultModeFailsWhenTheAnswerIsFail) {
    add_floppy();
    int handle = -1;
    // This test installs no handler, and the logged answer is Fail, so the open ends with 21.
    EXPECT_EQ(dos_open("A:\\INSTALL.DAT", DOS_O_RDONLY, &handle), 21);
    ASSERT_EQ(machine().critical_errors().size(), 1u);
    EXPECT_EQ(machine().critical_errors()[0].answer, CriticalAnswer::Fail);
}

TEST_F(DosRemovableTest, SwappingDisksChangesWhatTheDriveHolds) {
    add_floppy();
    machine().insert_media('A', disk(1));
    int handle = -1;
    EXPECT_EQ(dos_open("A:\\INSTALL.DAT", DOS_O_RDONLY, &handle), 2);
    // A new disk can replace the old one without an eject in between.
    machine().insert_media('A', disk(2));
    EXPECT_EQ(dos_contents("A:\\INSTALL.DAT"), "disk two");
    machine().eject_media('A');
    // With this mode set, the empty drive fails with 21 without a question.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    EXPECT_EQ(dos_open("A:\\INSTALL.DAT", DOS_O_RDONLY, &handle), 21);
}

}  // namespace
}  // namespace platform
