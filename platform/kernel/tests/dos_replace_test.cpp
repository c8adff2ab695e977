// Replacing a file with another in one step: what is refused, what the replaced file keeps of
// itself, and that a failed replace leaves both files as they were.
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/tests/dos_test_fixture.h"
#include "win16/dos_replace.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class DosReplaceTest : public DosTest {
  protected:
    // Drive D: has to enter the configuration before machine() boots the session. Its folder lies
    // beside that of C:, so the two drives may share one host file system and a replace across
    // them still has to be refused.
    void SetUp() override {
        config().drives.push_back({'D', drive_c().parent_path() / "d", DriveType::Fixed});
        fs::create_directories(drive_c().parent_path() / "d");
        put("NEW.TMP", "new text");
        put("OLD.TXT", "old text");
        put("D.TXT", "on d");
        fs::create_directories(host("FOLDER"));
        put_host(drive_c().parent_path() / "d/OTHER.TXT", "other drive");
        machine();
    }

    // Uses lstat, so a link reports its own mode and not its target's. The value includes the file
    // type bits, which callers mask off with 07777; 0 means the path could not be examined.
    static mode_t mode_of(const fs::path& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
    }
};

TEST_F(DosReplaceTest, RefusesWhatCannotBeReplacedAndTouchesNothing) {
    // Without owner write permission the file counts as read-only for DOS, which gives the row
    // that targets D.TXT its error 5.
    fs::permissions(host("D.TXT"), fs::perms::owner_read);
    struct Case {
        const char* from;
        const char* to;
        int error;
    };
    // The DOS codes are 2 for file not found, 3 for path not found, 5 for access denied and 17 for
    // a different drive. The target must already exist, unlike in a plain rename, and a file
    // cannot replace itself.
    const Case cases[] = {
        {"C:\\MISSING.TMP", "C:\\OLD.TXT", 2}, {"C:\\NEW.TMP", "C:\\MISSING.TXT", 2},
        {"C:\\NEW.TMP", "C:\\FOLDER", 5},      {"C:\\FOLDER", "C:\\OLD.TXT", 5},
        {"C:\\NEW.TMP", "C:\\D.TXT", 5},       {"C:\\NEW.TMP", "C:\\NEW.TMP", 5},
        {"C:\\NEW.TMP", "D:\\OTHER.TXT", 17},  {"C:\\NEW.TMP", "C:\\NO\\OLD.TXT", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dos_replace(c.from, c.to), c.error) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(dos_replace(nullptr, "C:\\OLD.TXT"), 2);
    // These checks follow the whole table, so a refused call that changed either file before
    // failing would be caught here.
    EXPECT_EQ(contents(host("NEW.TMP")), "new text");
    EXPECT_EQ(contents(host("OLD.TXT")), "old text");
    EXPECT_EQ(contents(host("D.TXT")), "on d");
}

TEST_F(DosReplaceTest, TheReplacedFileTakesTheNewTextUnderItsOwnNameAndMode) {
    ::chmod(host("OLD.TXT").c_str(), 0751);
    ::chmod(host("NEW.TMP").c_str(), 0600);
    // Lowercase names without a drive resolve against the current directory, here the root of C:.
    EXPECT_EQ(dos_replace("new.tmp", "old.txt"), 0);
    EXPECT_EQ(dos_contents("C:\\OLD.TXT"), "new text");
    EXPECT_EQ(dos_contents("C:\\NEW.TMP"), "<cannot open>");
    // The mode comes from the replaced file: 0751 survives, and the 0600 of NEW.TMP is dropped.
    EXPECT_EQ(mode_of(host("OLD.TXT")) & 07777, 0751u);
    // Mask 0 leaves directories out, so FOLDER is absent, and so would be NEW.TMP once it has been
    // moved.
    EXPECT_EQ(listing("C:\\*.*", 0), (std::vector<std::string>{"D.TXT", "OLD.TXT"}));
    unsigned attributes = 0;
    EXPECT_EQ(dos_getfileattr("C:\\OLD.TXT", &attributes), 0);
    EXPECT_EQ(attributes, DOS_A_ARCH);
}

TEST_F(DosReplaceTest, TheReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another owner takes root";
    }
    // The ids differ from those of the root user who creates both files, so they can only survive
    // if the replace carries them over.
    ASSERT_EQ(::chown(host("OLD.TXT").c_str(), 12345, 23456), 0);
    EXPECT_EQ(dos_replace("C:\\NEW.TMP", "C:\\OLD.TXT"), 0);
    struct stat info {};
    ASSERT_EQ(::stat(host("OLD.TXT").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
    EXPECT_EQ(contents(host("OLD.TXT")), "new text");
}

TEST_F(DosReplaceTest, AFileReachedThroughALinkIsReplacedAndTheLinkStays) {
    put("REAL/TARGET.TXT", "target text");
    ::chmod(host("REAL/TARGET.TXT").c_str(), 0640);
    // The link's target is relative and is resolved from the folder that holds the link.
    fs::create_symlink("REAL/TARGET.TXT", host("LINK.TXT"));
    EXPECT_EQ(dos_replace("C:\\NEW.TMP", "C:\\LINK.TXT"), 0);
    // Renaming over the link itself would turn LINK.TXT into a regular file and leave the target
    // with its old text.
    EXPECT_TRUE(fs::is_symlink(host("LINK.TXT")));
    EXPECT_EQ(fs::read_symlink(host("LINK.TXT")), "REAL/TARGET.TXT");
    EXPECT_EQ(contents(host("REAL/TARGET.TXT")), "new text");
    EXPECT_EQ(mode_of(host("REAL/TARGET.TXT")) & 07777, 0640u);
    EXPECT_FALSE(fs::exists(host("NEW.TMP")));
}

TEST_F(DosReplaceTest, PlannedFaultsLeaveBothFiles) {
    // A replace answers to two kinds of planned fault: a rename fault on its source and a delete
    // fault on its target. Each call below meets just one of them, because the second uses a new
    // source.
    machine().faults().fail(FaultKind::Rename, "C:\\NEW.TMP", DosError::AccessDenied);
    machine().faults().fail(FaultKind::Delete, "C:\\D.TXT", DosError::WriteFault);
    EXPECT_EQ(dos_replace("C:\\NEW.TMP", "C:\\OLD.TXT"), 5);
    put("SECOND.TMP", "second");
    EXPECT_EQ(dos_replace("C:\\SECOND.TMP", "C:\\D.TXT"), dos_code(DosError::WriteFault));
    EXPECT_EQ(contents(host("OLD.TXT")), "old text");
    EXPECT_EQ(contents(host("D.TXT")), "on d");
    EXPECT_EQ(contents(host("NEW.TMP")), "new text");
    EXPECT_EQ(contents(host("SECOND.TMP")), "second");
}

}  // namespace
}  // namespace platform
