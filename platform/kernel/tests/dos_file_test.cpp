/*
 * Checks the DOS file calls against real files in a host folder that stands for drive C:. Tests
 * put files on the host side, work on them through DOS paths and handles, then look at the host
 * folder again for contents, spelling and permission bits. The small helpers expect success and
 * return the useful value, so tests of a failing call use the dos_ functions directly. Handles
 * belong to a task, and what a test expects of a handle number depends on which ones are still
 * open.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "kernel/tests/dos_test_fixture.h"

namespace platform {
namespace {

class DosFileTest : public DosTest {
  protected:
    int open(const char* path, unsigned mode) {
        machine();
        int handle = -1;
        EXPECT_EQ(dos_open(path, mode, &handle), 0) << path;
        return handle;
    }
    // The length is passed explicitly, so an empty view becomes a real zero-length write, which
    // the cut-or-extend test relies on.
    UINT write(int handle, std::string_view bytes) {
        UINT done = 0;
        EXPECT_EQ(dos_write(handle, bytes.data(), static_cast<UINT>(bytes.size()), &done), 0);
        return done;
    }
    std::string read(int handle, UINT count) {
        std::string out(count, '\0');
        UINT done = 0;
        EXPECT_EQ(dos_read(handle, out.data(), count, &done), 0);
        // Trimming to the count delivered makes a short read compare as a short string, and a read
        // at the end as an empty one.
        out.resize(done);
        return out;
    }
    DWORD seek(int handle, int32_t offset, int origin) {
        DWORD position = 0;
        EXPECT_EQ(dos_seek(handle, offset, origin, &position), 0);
        return position;
    }
    mode_t host_mode(const std::string& relative) {
        struct stat info {};
        ::stat(host(relative).c_str(), &info);
        // The mask drops the file type bits and keeps the permission bits, so the result can be
        // compared with a chmod value.
        return info.st_mode & 07777;
    }
};

TEST_F(DosFileTest, ReadsAreShortAtTheEndAndZeroPastIt) {
    put("data.bin", "0123456789");
    int handle = open("C:\\DATA.BIN", DOS_O_RDONLY);
    EXPECT_EQ(read(handle, 4), "0123");
    EXPECT_EQ(read(handle, 100), "456789");
    EXPECT_EQ(read(handle, 100), "");
    EXPECT_EQ(dos_close(handle), 0);
    // The first close gave the handle up, so the second gets 6, the invalid handle error.
    EXPECT_EQ(dos_close(handle), 6);
}

TEST_F(DosFileTest, OpenForWritingKeepsBytesAndStartsAtZero) {
    put("log.txt", "abcdef");
    int handle = open("C:\\LOG.TXT", DOS_O_WRONLY | 0x40);
    EXPECT_EQ(write(handle, "XY"), 2u);
    // The end is still at 6 after two bytes were written at the start: opening for writing did not
    // truncate, and "XY" replaced "ab".
    EXPECT_EQ(seek(handle, 0, DOS_SEEK_END), 6u);
    EXPECT_EQ(write(handle, "!"), 1u);
    UINT done = 0;
    char byte;
    // The handle was opened for writing only, so reading through it is refused with 5.
    EXPECT_EQ(dos_read(handle, &byte, 1, &done), 5);
    dos_close(handle);
    EXPECT_EQ(contents(host("log.txt")), "XYcdef!");
}

TEST_F(DosFileTest, SeekPastTheEndSucceedsAndAWriteThereFillsTheGap) {
    int handle = creat("C:\\SPARSE.DAT");
    EXPECT_EQ(seek(handle, 4, DOS_SEEK_SET), 4u);
    EXPECT_EQ(seek(handle, 2, DOS_SEEK_CUR), 6u);
    DWORD length = 99;
    EXPECT_EQ(dos_filelength(handle, &length), 0);
    // Moving the position to 6 does not lengthen the file. Only the one-byte write there does,
    // giving 6 zero bytes plus "z", 7 in all.
    EXPECT_EQ(length, 0u);
    write(handle, "z");
    EXPECT_EQ(dos_filelength(handle, &length), 0);
    EXPECT_EQ(length, 7u);
    DWORD position = 0;
    // The position is 7 after the write, so moving back by 8 would land at -1 and is refused with
    // 25.
    EXPECT_EQ(dos_seek(handle, -8, DOS_SEEK_CUR, &position), 25);
    dos_close(handle);
    EXPECT_EQ(contents(host("SPARSE.DAT")), std::string(6, '\0') + "z");
}

TEST_F(DosFileTest, ZeroLengthWriteCutsOrExtendsAtThePosition) {
    put("cut.txt", "0123456789");
    int handle = open("C:\\CUT.TXT", DOS_O_RDWR);
    seek(handle, 3, DOS_SEEK_SET);
    // A write of no bytes sets the file length to the current position. At 3 it cuts ten bytes to
    // three; at 5 it later extends three bytes to five, filling with zeros.
    EXPECT_EQ(write(handle, ""), 0u);
    DWORD length = 0;
    dos_filelength(handle, &length);
    EXPECT_EQ(length, 3u);
    seek(handle, 5, DOS_SEEK_SET);
    write(handle, "");
    dos_close(handle);
    // The length 5 is given because the literal contains zero bytes, at which a plain C string
    // would end.
    EXPECT_EQ(contents(host("cut.txt")), std::string("012\0\0", 5));
}

TEST_F(DosFileTest, CreateTruncatesAndCreateNewRefusesAnExistingFile) {
    put("old.txt", "old contents");
    int handle = creat("C:\\OLD.TXT");
    dos_close(handle);
    EXPECT_EQ(contents(host("old.txt")), "");
    // Error 80 says the name is taken. The earlier create accepted the same name and emptied the
    // file.
    EXPECT_EQ(dos_creatnew("C:\\OLD.TXT", 0, &handle), 80);
    EXPECT_EQ(dos_creatnew("C:\\FRESH.TXT", 0, &handle), 0);
    dos_close(handle);
    // The truncated file keeps its lower-case host name, while a file new to the folder gets the
    // upper-case DOS one.
    EXPECT_EQ(host_names(drive_c()), (std::vector<std::string>{"FRESH.TXT", "old.txt"}));
}

// One row of the error table: the call is chosen by its text, made on the path, and must return
// the expected DOS error.
struct OpenErrorCase {
    const char* call;
    const char* path;
    int expected;
};

class DosOpenErrors : public DosFileTest, public ::testing::WithParamInterface<OpenErrorCase> {};

TEST_P(DosOpenErrors, ReportTheDosErrorCode) {
    put("dir/file.txt", "x");
    put("locked.txt", "x");
    machine();
    // The attribute can only be set once the file exists, and it is what makes the LOCKED.TXT rows
    // fail with 5.
    ASSERT_EQ(dos_setfileattr("C:\\LOCKED.TXT", DOS_A_RDONLY), 0);
    const OpenErrorCase& c = GetParam();
    std::string call = c.call;
    int handle = -1;
    // A call name that matches no branch gives -1, which no row expects, so a misspelled row fails
    // instead of passing unnoticed.
    int error = call == "open-read"    ? dos_open(c.path, DOS_O_RDONLY, &handle)
                : call == "open-write" ? dos_open(c.path, DOS_O_WRONLY, &handle)
                : call == "creat"      ? dos_creat(c.path, 0, &handle)
                : call == "creatnew"   ? dos_creatnew(c.path, 0, &handle)
                : call == "unlink"     ? dos_unlink(c.path)
                                       : -1;
    EXPECT_EQ(error, c.expected) << c.call << " " << c.path;
}

// A missing last name gives 2, but a missing folder, or a file used as a folder, gives 3. An
// unknown drive gives 15. The folder C:\DIR gives 5 for an open, a create or a delete, yet 80 for
// create-new, because there the name being taken is what counts.
INSTANTIATE_TEST_SUITE_P(Table, DosOpenErrors,
                         ::testing::Values(OpenErrorCase{"open-read", "C:\\MISSING.TXT", 2},
                                           OpenErrorCase{"open-read", "C:\\NODIR\\FILE.TXT", 3},
                                           OpenErrorCase{"open-read", "C:\\DIR\\FILE.TXT\\X", 3},
                                           OpenErrorCase{"open-read", "Q:\\FILE.TXT", 15},
                                           OpenErrorCase{"open-read", "C:\\DIR", 5},
                                           OpenErrorCase{"open-read", "C:\\BAD|NAME", 3},
                                           OpenErrorCase{"open-write", "C:\\LOCKED.TXT", 5},
                                           OpenErrorCase{"open-write", "C:\\DIR", 5},
                                           OpenErrorCase{"creat", "C:\\LOCKED.TXT", 5},
                                           OpenErrorCase{"creat", "C:\\DIR", 5},
                                           OpenErrorCase{"creat", "C:\\NODIR\\NEW.TXT", 3},
                                           OpenErrorCase{"creatnew", "C:\\NODIR\\NEW.TXT", 3},
                                           OpenErrorCase{"creatnew", "C:\\DIR", 80},
                                           OpenErrorCase{"unlink", "C:\\LOCKED.TXT", 5},
                                           OpenErrorCase{"unlink", "C:\\DIR", 5},
                                           OpenErrorCase{"unlink", "C:\\MISSING.TXT", 2}));

TEST_F(DosFileTest, ReadOnlyFilesStillOpenForReading) {
    put("locked.txt", "keep");
    machine();
    dos_setfileattr("C:\\LOCKED.TXT", DOS_A_RDONLY);
    EXPECT_EQ(dos_contents("C:\\LOCKED.TXT"), "keep");
    // The DOS read-only attribute also shows on the host: no write bit is left for owner, group or
    // others.
    EXPECT_EQ(host_mode("locked.txt") & 0222, 0u);
}

TEST_F(DosFileTest, SixteenthOpenFileIsTooMany) {
    put("a.txt", "a");
    std::vector<int> handles;
    // DOS reserves handles 0 to 4 for the standard devices, so the first file gets 5, and a table
    // of 20 has room for 15 files.
    for (int i = 0; i < 15; ++i) {
        handles.push_back(open("C:\\A.TXT", DOS_O_RDONLY));
    }
    EXPECT_EQ(handles.front(), 5);
    int handle = -1;
    EXPECT_EQ(dos_open("C:\\A.TXT", DOS_O_RDONLY, &handle), 4);
    EXPECT_EQ(dos_creat("C:\\B.TXT", 0, &handle), 4);
    // The full table has to be noticed before the disk is touched. Otherwise B.TXT would be left
    // behind, or a.txt would be emptied by a create that then fails.
    EXPECT_EQ(dos_creat("C:\\A.TXT", 0, &handle), 4);
    EXPECT_EQ(host_names(drive_c()), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(contents(host("a.txt")), "a");
    dos_close(handles[3]);
    // The closed handle is the only free one, so the next open must get the same number back.
    EXPECT_EQ(open("C:\\A.TXT", DOS_O_RDONLY), handles[3]);
}

TEST_F(DosFileTest, RefusedFolderOpensTakeNoHandle) {
    put("dir/file.txt", "x");
    put("a.txt", "a");
    machine();
    int handle = -1;
    // Sixteen refusals are one more than the fifteen handles available. If a refusal kept its
    // handle, the later open could not succeed with 5.
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(dos_open("C:\\DIR", DOS_O_RDONLY, &handle), 5);
    }
    EXPECT_EQ(open("C:\\A.TXT", DOS_O_RDONLY), 5);
}

TEST_F(DosFileTest, HandlesBelongToTheTaskThatOpenedThem) {
    put("a.txt", "a");
    int driver_handle = open("C:\\A.TXT", DOS_O_RDONLY);
    int task_close = -1;
    // The task writes to locals of this test by reference, so it has to finish before the test
    // returns; the AllExited outcome confirms that.
    scheduler().start({"other", [&] {
                           task_close = dos_close(driver_handle);
                           return 0;
                       }});
    run_expecting(RunOutcome::AllExited);
    // The same number means nothing in the other task, so its close fails with 6 and the handle
    // stays open for its owner.
    EXPECT_EQ(task_close, 6);
    EXPECT_EQ(dos_close(driver_handle), 0);
}

TEST_F(DosFileTest, FilesLeftOpenAtTaskEndAreClosedAndReported) {
    put("a.txt", "a");
    TaskId task = scheduler().start({"leaky", [this] {
                                         open("C:\\A.TXT", DOS_O_RDONLY);
                                         // The second file is closed properly, so only the first,
                                         // with handle 5, may appear in the leak report.
                                         int closed = open("C:\\A.TXT", DOS_O_RDONLY);
                                         dos_close(closed);
                                         return 0;
                                     }});
    run_expecting(RunOutcome::AllExited);
    const TaskEnd* end = scheduler().end_of(task);
    ASSERT_NE(end, nullptr);
    ASSERT_EQ(end->leaks.size(), 1u);
    EXPECT_EQ(end->leaks[0].kind, "file");
    EXPECT_EQ(end->leaks[0].description, "C:\\A.TXT (handle 5)");
}

TEST_F(DosFileTest, NewFilesGetTheDosSpelling) {
    dos_close(creat("c:\\NewFile.txt"));
    EXPECT_EQ(host_names(drive_c()), std::vector<std::string>{"NEWFILE.TXT"});
    // A trailing dot means an empty extension, so the host name carries no dot.
    dos_close(creat("c:\\readme."));
    EXPECT_TRUE(std::filesystem::exists(host("README")));
}

TEST_F(DosFileTest, ReplacingByDeleteAndRenameKeepsHostSpellingAndMode) {
    put("notes.txt", "old");
    ::chmod(host("notes.txt").c_str(), 0640);
    int temp = creat("C:\\TEMP.TMP");
    write(temp, "new");
    dos_close(temp);
    // Many programs save by writing a temporary file, deleting the old one and renaming. The
    // deleted name's spelling and mode must be remembered until the rename, or the host would end
    // up with NOTES.TXT and the temporary file's mode.
    ASSERT_EQ(dos_unlink("C:\\NOTES.TXT"), 0);
    ASSERT_EQ(dos_rename("C:\\TEMP.TMP", "C:\\NOTES.TXT"), 0);
    EXPECT_EQ(host_names(drive_c()), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(contents(host("notes.txt")), "new");
    EXPECT_EQ(host_mode("notes.txt"), 0640u);
}

TEST_F(DosFileTest, ReplacingByDeleteAndCreateKeepsHostSpellingAndMode) {
    put("Script.Sh", "old");
    ::chmod(host("Script.Sh").c_str(), 0755);
    machine();
    ASSERT_EQ(dos_unlink("C:\\SCRIPT.SH"), 0);
    // The same memory must serve a create after a delete: the new file takes over the spelling
    // Script.Sh and mode 0755.
    int handle = creat("C:\\SCRIPT.SH");
    write(handle, "new");
    dos_close(handle);
    EXPECT_EQ(host_names(drive_c()), std::vector<std::string>{"Script.Sh"});
    EXPECT_EQ(host_mode("Script.Sh"), 0755u);
}

TEST_F(DosFileTest, RenameRefusesAnExistingNameAndAnotherDrive) {
    put("a.txt", "a");
    put("b.txt", "b");
    std::filesystem::create_directories(drive_c().parent_path() / "d");
    // The second drive is added to the configuration before machine() is called, and its folder
    // lies beside the root of C: so that the two stay separate.
    config().drives.push_back({'D', drive_c().parent_path() / "d", DriveType::Fixed});
    machine();
    // The checks separate the causes: 5 for a taken target, 17 for a different drive, 2 for a
    // missing source, 3 for a missing target folder.
    EXPECT_EQ(dos_rename("C:\\A.TXT", "C:\\B.TXT"), 5);
    EXPECT_EQ(dos_rename("C:\\A.TXT", "D:\\A.TXT"), 17);
    EXPECT_EQ(dos_rename("C:\\MISSING", "C:\\C.TXT"), 2);
    EXPECT_EQ(dos_rename("C:\\A.TXT", "C:\\NODIR\\A.TXT"), 3);
    EXPECT_EQ(contents(host("b.txt")), "b");
}

TEST_F(DosFileTest, RenameMovesBetweenDirectoriesAndKeepsAttributes) {
    put("a.txt", "a");
    put("sub/keep.txt", "k");
    machine();
    dos_setfileattr("C:\\A.TXT", DOS_A_HIDDEN);
    ASSERT_EQ(dos_rename("C:\\A.TXT", "C:\\SUB\\MOVED.TXT"), 0);
    unsigned attributes = 0;
    EXPECT_EQ(dos_getfileattr("C:\\SUB\\MOVED.TXT", &attributes), 0);
    EXPECT_EQ(attributes, DOS_A_HIDDEN);
    EXPECT_EQ(dos_contents("C:\\SUB\\MOVED.TXT"), "a");
    // The old name must be gone, which tells a move from a copy.
    EXPECT_EQ(dos_getfileattr("C:\\A.TXT", &attributes), 2);
}

TEST_F(DosFileTest, TimeStampsFollowTheSessionClockAndCanBeSet) {
    LocalTime when;
    when.year = 1995;
    when.month = 7;
    when.day = 14;
    when.hour = 13;
    when.minute = 45;
    when.second = 30;
    session().service<SessionClock>().set_local_time(when);
    int handle = creat("C:\\STAMP.TXT");
    write(handle, "x");
    dos_close(handle);
    handle = open("C:\\STAMP.TXT", DOS_O_RDONLY);
    WORD date = 0, time = 0;
    EXPECT_EQ(dos_getftime(handle, &date, &time), 0);
    // DOS packs a date as years since 1980, month and day: 15, 7 and 14 give 7680 + 224 + 14 =
    // 7918. The time counts seconds in steps of two, so 30 is stored as 15.
    EXPECT_EQ(date, ((1995 - 1980) << 9) | (7 << 5) | 14);
    EXPECT_EQ(time, (13 << 11) | (45 << 5) | 15);
    // This sets 2 January 1990, 08:00, through a handle opened for reading only. Closing and
    // opening again shows that the stamp belongs to the file and not to the handle.
    EXPECT_EQ(dos_setftime(handle, (10 << 9) | (1 << 5) | 2, (8 << 11)), 0);
    dos_close(handle);
    handle = open("C:\\STAMP.TXT", DOS_O_RDONLY);
    dos_getftime(handle, &date, &time);
    EXPECT_EQ(date, (10 << 9) | (1 << 5) | 2);
    EXPECT_EQ(time, 8 << 11);
    dos_close(handle);
}

}  // namespace
}  // namespace platform
