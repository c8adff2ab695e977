/*
 * Checks the DOS calls that work on folders: searches, making, removing and renaming entries,
 * attributes and current directories. Most tests lay out host files, call machine(), act through
 * dos_* calls and compare the DOS error codes and listings, sometimes the host folder too. The
 * order of a listing is part of what is expected, since entries keep their slots through the
 * session's own changes. Changes made directly on the host must show up as well.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "kernel/tests/dos_test_fixture.h"

namespace platform {
namespace {

using Names = std::vector<std::string>;

class DosDirectoryTest : public DosTest {
  protected:
    // Each file stands for one case of the search masks: plain, hidden, system and read-only, with
    // a folder beside them. SYSTEM.BIN also has the archive bit, to show that asking for that bit
    // does not bring in a system file.
    void make_fixture_tree() {
        put("work/plain.txt", "12345");
        put("work/hidden.sys", "h");
        put("work/system.bin", "s");
        put("work/locked.txt", "r");
        std::filesystem::create_directories(host("work/sub"));
        machine();
        dos_setfileattr("C:\\WORK\\HIDDEN.SYS", DOS_A_HIDDEN);
        dos_setfileattr("C:\\WORK\\SYSTEM.BIN", DOS_A_SYSTEM | DOS_A_ARCH);
        dos_setfileattr("C:\\WORK\\LOCKED.TXT", DOS_A_RDONLY);
    }
};

struct MaskCase {
    unsigned mask;
    Names expected;
};

class DosSearchMasks : public DosDirectoryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(DosSearchMasks, ReturnNormalFilesAndTheAskedForExtras) {
    make_fixture_tree();
    EXPECT_EQ(listing("C:\\WORK\\*.*", GetParam().mask), GetParam().expected);
}

// Only the hidden, system and subdirectory bits keep an entry out of a search that does not ask
// for them. Read-only does not, so LOCKED.TXT appears even with mask 0. The volume bit alone asks
// for the label and nothing else, so a subfolder gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Table, DosSearchMasks,
    ::testing::Values(
        MaskCase{0x00, {"LOCKED.TXT", "PLAIN.TXT"}},
        MaskCase{DOS_A_RDONLY | DOS_A_ARCH, {"LOCKED.TXT", "PLAIN.TXT"}},
        MaskCase{DOS_A_HIDDEN, {"HIDDEN.SYS", "LOCKED.TXT", "PLAIN.TXT"}},
        MaskCase{DOS_A_SYSTEM, {"LOCKED.TXT", "PLAIN.TXT", "SYSTEM.BIN"}},
        MaskCase{DOS_A_SUBDIR, {".", "..", "LOCKED.TXT", "PLAIN.TXT", "SUB"}},
        MaskCase{0x37, {".", "..", "HIDDEN.SYS", "LOCKED.TXT", "PLAIN.TXT", "SUB", "SYSTEM.BIN"}},
        MaskCase{DOS_A_VOLID, {}}));

TEST_F(DosDirectoryTest, EntriesCarrySizeAttributesAndStamp) {
    make_fixture_tree();
    find_t found{};
    ASSERT_EQ(dos_findfirst("C:\\WORK\\S*.BIN", 0x37, &found), 0);
    EXPECT_STREQ(found.name, "SYSTEM.BIN");
    EXPECT_EQ(found.attrib, DOS_A_SYSTEM | DOS_A_ARCH);
    EXPECT_EQ(found.size, 1u);
    EXPECT_NE(found.wr_date, 0u);
    // Error 18 means no more files, and a first search without a match gives it too; a missing
    // folder gives 3 instead.
    EXPECT_EQ(dos_findnext(&found), 18);
    EXPECT_EQ(dos_findfirst("C:\\WORK\\*.XYZ", 0x37, &found), 18);
    EXPECT_EQ(dos_findfirst("C:\\NODIR\\*.*", 0x37, &found), 3);
}

TEST_F(DosDirectoryTest, DotEntriesCarryTheFolderStamp) {
    put("work/plain.txt", "12345");
    std::tm local{};
    local.tm_year = 1999 - 1900;
    // Months count from 0 in std::tm, so 11 is December; the -1 below lets mktime work out
    // daylight saving time itself.
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 23;
    local.tm_min = 58;
    local.tm_isdst = -1;
    struct timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    // The stamp is set after the file is put there, because creating a file changes the time of
    // its folder.
    ASSERT_EQ(::utimensat(AT_FDCWD, host("work").c_str(), times, 0), 0);
    machine();
    // A DOS date packs the years since 1980 above bit 9, the month above bit 5 and the day below:
    // 19, 12 and 31 give 10143. The time packs hours above bit 11 and minutes above bit 5: 23:58
    // gives 48960.
    const uint16_t date = ((1999 - 1980) << 9) | (12 << 5) | 31;
    const uint16_t time = (23 << 11) | (58 << 5);
    find_t found{};
    ASSERT_EQ(dos_findfirst("C:\\WORK\\*.*", DOS_A_SUBDIR, &found), 0);
    for (const char* dots : {".", ".."}) {
        EXPECT_STREQ(found.name, dots);
        EXPECT_EQ(found.wr_date, date) << dots;
        EXPECT_EQ(found.wr_time, time) << dots;
        // After ".." this still succeeds because PLAIN.TXT follows; without a file in the folder
        // the last round would fail.
        ASSERT_EQ(dos_findnext(&found), 0);
    }
}

TEST_F(DosDirectoryTest, RootHasNoDotEntriesAndShowsTheLabelOnlyWhenAsked) {
    put("a.txt", "a");
    // Drive A shows the same host folder as C, under a label of eleven characters. The label is
    // returned like a file name, split after the eighth: VELORADI.SK1.
    DriveSettings floppy{'A', DriveType::Removable, drive_c(), "VELORADISK1", std::nullopt};
    machine().add_drive(floppy);
    EXPECT_EQ(listing("A:\\*.*", 0x37), Names{"A.TXT"});
    EXPECT_EQ(listing("A:\\*.*", DOS_A_VOLID), Names{"VELORADI.SK1"});
    // 0x3F is 0x37 with the volume bit added, so the label comes first and the files follow.
    EXPECT_EQ(listing("A:\\*.*", 0x3F), (Names{"VELORADI.SK1", "A.TXT"}));
}

TEST_F(DosDirectoryTest, NewEntriesTakeFreedSlotsThenGoToTheEnd) {
    put("d/b.txt", "b");
    put("d/a.txt", "a");
    put("d/c.txt", "c");
    // The first reading sorts the host names, whatever order they were made in. This listing must
    // come before the changes, as it sets the slots they work on.
    EXPECT_EQ(listing("C:\\D\\*.*", 0), (Names{"A.TXT", "B.TXT", "C.TXT"}));
    dos_close(creat("C:\\D\\Z.TXT"));
    dos_unlink("C:\\D\\B.TXT");
    dos_close(creat("C:\\D\\Y.TXT"));
    dos_close(creat("C:\\D\\X.TXT"));
    ASSERT_EQ(dos_rename("C:\\D\\A.TXT", "C:\\D\\W.TXT"), 0);
    // Z goes to the end, giving A, B, C, Z. Deleting B frees the second slot, which Y takes, so X
    // goes to the end. The rename leaves W in the slot A had.
    EXPECT_EQ(listing("C:\\D\\*.*", 0), (Names{"W.TXT", "Y.TXT", "C.TXT", "Z.TXT", "X.TXT"}));
}

// Extracting an archive makes, opens and renames files one after another in a growing folder: the
// session's own changes keep its listing current, so the folder is not read again for each call.
TEST_F(DosDirectoryTest, OwnChangesInAGrowingFolderDoNotRereadIt) {
    constexpr int files = 2000;
    std::filesystem::create_directories(host("big"));
    machine();
    ASSERT_EQ(dos_mkdir("C:\\BIG\\SUB"), 0);
    uint64_t before = machine().directory_index().entries_read();
    for (int i = 0; i < files; ++i) {
        std::string name = "C:\\BIG\\F" + std::to_string(i) + ".DAT";
        dos_close(creat(name.c_str()));
        int handle = -1;
        ASSERT_EQ(dos_open(name.c_str(), DOS_O_RDONLY, &handle), 0) << name;
        dos_close(handle);
        if (i % 2 == 0) {
            // Even numbers are renamed and stay, odd ones are deleted, so slots are freed and
            // reused while the folder grows to 1000 files.
            ASSERT_EQ(dos_rename(name.c_str(), ("C:\\BIG\\R" + std::to_string(i)).c_str()), 0);
        } else {
            ASSERT_EQ(dos_unlink(name.c_str()), 0);
        }
    }
    // The limit is 8000 entries. Reading the folder again just once per round would come to about
    // a million, as it holds some 500 files on average over 2000 rounds.
    EXPECT_LT(machine().directory_index().entries_read() - before, 4u * files);
    // A host change right after the session's own is still seen.
    put("big/outside.txt", "");
    EXPECT_EQ(listing("C:\\BIG\\O*.*", 0), Names{"OUTSIDE.TXT"});
    EXPECT_EQ(listing("C:\\BIG\\R*.*", 0).size(), size_t{files / 2});
}

TEST_F(DosDirectoryTest, SearchContinuesAcrossOtherSearches) {
    put("a/1.txt", "");
    put("a/2.txt", "");
    put("b/3.txt", "");
    machine();
    find_t outer{};
    find_t inner{};
    ASSERT_EQ(dos_findfirst("C:\\A\\*.TXT", 0, &outer), 0);
    ASSERT_EQ(dos_findfirst("C:\\B\\*.TXT", 0, &inner), 0);
    EXPECT_STREQ(inner.name, "3.TXT");
    // Each search goes on from its own find_t, so the inner one must not move the outer one.
    ASSERT_EQ(dos_findnext(&outer), 0);
    EXPECT_STREQ(outer.name, "2.TXT");
}

TEST_F(DosDirectoryTest, MakeDirectoryIsOneLevelAndRefusesExistingNames) {
    put("file.txt", "");
    machine();
    EXPECT_EQ(dos_mkdir("C:\\NEW"), 0);
    // A name already in use gives 5, whether it is a folder or a file; a missing parent gives 3,
    // as only the last level is made.
    EXPECT_EQ(dos_mkdir("C:\\NEW"), 5);
    EXPECT_EQ(dos_mkdir("C:\\FILE.TXT"), 5);
    EXPECT_EQ(dos_mkdir("C:\\MISSING\\CHILD"), 3);
    EXPECT_EQ(dos_mkdir("C:\\NEW\\CHILD"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(host("NEW/CHILD")));
}

TEST_F(DosDirectoryTest, RemoveDirectoryNeedsAnEmptyDirectoryThatIsNotCurrent) {
    put("full/file.txt", "");
    std::filesystem::create_directories(host("empty"));
    std::filesystem::create_directories(host("here"));
    machine();
    EXPECT_EQ(dos_rmdir("C:\\FULL"), 5);
    EXPECT_EQ(dos_rmdir("C:\\MISSING"), 3);
    // A file is not a folder to remove, so it counts as a path not found, while a folder with
    // something in it gives 5.
    EXPECT_EQ(dos_rmdir("C:\\FULL\\FILE.TXT"), 3);
    ASSERT_EQ(dos_chdir("C:\\HERE"), 0);
    // Error 16 is the refusal to remove the current directory.
    EXPECT_EQ(dos_rmdir("C:\\HERE"), 16);
    EXPECT_EQ(dos_rmdir("C:\\EMPTY"), 0);
    EXPECT_FALSE(std::filesystem::exists(host("empty")));
}

TEST_F(DosDirectoryTest, CurrentDirectoryIsKeptPerDriveAndUsedForRelativePaths) {
    put("one/two/file.txt", "deep");
    std::filesystem::create_directories(drive_c().parent_path() / "d" / "docs");
    // Drive D joins the configuration before machine() is called.
    config().drives.push_back({'D', drive_c().parent_path() / "d", DriveType::Fixed});
    machine();
    char cwd[80];
    // Drive numbers count from 1 for A, so 3 is C and 4 is D; 0 means the current drive.
    ASSERT_EQ(dos_getcwd(0, cwd, sizeof cwd), 0);
    EXPECT_STREQ(cwd, "C:\\");
    ASSERT_EQ(dos_chdir("one\\two"), 0);
    // This sets the directory of D but does not switch to it, so FILE.TXT below is still looked up
    // on C, in ONE\TWO.
    ASSERT_EQ(dos_chdir("D:\\DOCS"), 0);
    EXPECT_EQ(dos_contents("FILE.TXT"), "deep");
    EXPECT_EQ(dos_contents("..\\TWO\\FILE.TXT"), "deep");
    ASSERT_EQ(dos_getcwd(4, cwd, sizeof cwd), 0);
    EXPECT_STREQ(cwd, "D:\\DOCS");
    ASSERT_EQ(dos_getcwd(3, cwd, sizeof cwd), 0);
    EXPECT_STREQ(cwd, "C:\\ONE\\TWO");
    // The path C:\ONE\TWO needs 11 bytes with its terminator, so 5 are too few; drive 9 does not
    // exist and gives 15.
    EXPECT_EQ(dos_getcwd(3, cwd, 5), 1);
    EXPECT_EQ(dos_getcwd(9, cwd, sizeof cwd), 15);
    EXPECT_EQ(dos_chdir("C:\\ONE\\TWO\\FILE.TXT"), 3);
    EXPECT_EQ(dos_chdir("C:\\NOPE"), 3);
}

TEST_F(DosDirectoryTest, AttributesRoundTripAndRejectTheVolumeBit) {
    put("f.txt", "");
    std::filesystem::create_directories(host("dir"));
    machine();
    unsigned attributes = 0;
    ASSERT_EQ(dos_getfileattr("C:\\DIR", &attributes), 0);
    EXPECT_EQ(attributes, DOS_A_SUBDIR);
    ASSERT_EQ(dos_setfileattr("C:\\F.TXT", DOS_A_RDONLY | DOS_A_HIDDEN | DOS_A_SYSTEM), 0);
    dos_getfileattr("C:\\F.TXT", &attributes);
    EXPECT_EQ(attributes, DOS_A_RDONLY | DOS_A_HIDDEN | DOS_A_SYSTEM);
    // Setting no bits clears all three, read-only among them, which DOS requires before the delete
    // below.
    ASSERT_EQ(dos_setfileattr("C:\\F.TXT", DOS_A_NORMAL), 0);
    dos_getfileattr("C:\\F.TXT", &attributes);
    EXPECT_EQ(attributes, DOS_A_NORMAL);
    EXPECT_EQ(dos_unlink("C:\\F.TXT"), 0);
    EXPECT_EQ(dos_setfileattr("C:\\DIR", DOS_A_VOLID), 5);
    EXPECT_EQ(dos_getfileattr("C:\\F.TXT", &attributes), 2);
}

TEST_F(DosDirectoryTest, CreatedFilesCarryTheArchiveBitAndTheRequestedAttributes) {
    put("existing.txt", "");
    machine();
    int handle = -1;
    ASSERT_EQ(dos_creat("C:\\NEW.TXT", DOS_A_HIDDEN | DOS_A_RDONLY, &handle), 0);
    UINT done = 0;
    // The read-only attribute holds for later opens; the handle that created the file can still
    // write.
    EXPECT_EQ(dos_write(handle, "still writable", 14, &done), 0);
    EXPECT_EQ(done, 14u);
    dos_close(handle);
    unsigned attributes = 0;
    dos_getfileattr("C:\\NEW.TXT", &attributes);
    EXPECT_EQ(attributes, DOS_A_HIDDEN | DOS_A_RDONLY | DOS_A_ARCH);
    // The archive bit comes from creating a file through DOS, so one that was already on the host
    // does not have it.
    dos_getfileattr("C:\\EXISTING.TXT", &attributes);
    EXPECT_EQ(attributes, DOS_A_NORMAL);
}

TEST_F(DosDirectoryTest, HostChangesToAFolderQuietForLongAreSeen) {
    put("old/a.txt", "a");
    // An hour-old stamp makes the folder look long unchanged, so nothing recent hints that it
    // should be read again. Each host change below gives it a new stamp.
    std::filesystem::last_write_time(
        host("old"), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(listing("C:\\OLD\\*.*", 0), Names{"A.TXT"});
    EXPECT_EQ(listing("C:\\OLD\\*.*", 0), Names{"A.TXT"});
    put("old/b.txt", "b");
    EXPECT_EQ(listing("C:\\OLD\\*.*", 0), (Names{"A.TXT", "B.TXT"}));
    std::filesystem::remove(host("old/a.txt"));
    EXPECT_EQ(listing("C:\\OLD\\*.*", 0), Names{"B.TXT"});
}

TEST_F(DosDirectoryTest, RemadeFolderKeepsItsSpellingButNotAFilesMode) {
    std::filesystem::create_directories(host("Docs"));
    put("notes.txt", "");
    machine();
    ASSERT_EQ(dos_rmdir("C:\\DOCS"), 0);
    ASSERT_EQ(dos_mkdir("C:\\DOCS"), 0);
    ASSERT_EQ(dos_unlink("C:\\NOTES.TXT"), 0);
    ASSERT_EQ(dos_mkdir("C:\\NOTES.TXT"), 0);
    // The folder comes back as "Docs", although DOS asked for DOCS. NOTES.TXT was a file before,
    // so its old lower-case spelling is not taken over.
    EXPECT_EQ(host_names(drive_c()), (Names{"Docs", "NOTES.TXT"}));
    int handle = -1;
    // Creating a file inside shows that the new folder did not get the mode of the old file,
    // without which no one could enter it.
    ASSERT_EQ(dos_creat("C:\\NOTES.TXT\\INSIDE", 0, &handle), 0);
    dos_close(handle);
}

TEST_F(DosDirectoryTest, RenamedFolderKeepsTheAttributesOfWhatItHolds) {
    put("old/secret.txt", "s");
    machine();
    ASSERT_EQ(dos_setfileattr("C:\\OLD\\SECRET.TXT", DOS_A_HIDDEN | DOS_A_SYSTEM), 0);
    ASSERT_EQ(dos_rename("C:\\OLD", "C:\\NEW"), 0);
    unsigned attributes = 0;
    ASSERT_EQ(dos_getfileattr("C:\\NEW\\SECRET.TXT", &attributes), 0);
    EXPECT_EQ(attributes, DOS_A_HIDDEN | DOS_A_SYSTEM);
    // The search asks for no extras, so the file, still hidden under its new path, must not
    // appear.
    EXPECT_EQ(listing("C:\\NEW\\*.*", 0), Names{});
}

}  // namespace
}  // namespace platform
