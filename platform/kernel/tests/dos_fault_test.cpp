/*
 * Arms faults in the emulated machine's fault plan and checks how the DOS calls report them. A
 * fault is armed before the call it should hit; the test then compares the numeric DOS error, the
 * byte count and the host file left behind. The shared 100-byte file of 'd' makes the offsets easy
 * to follow.
 */
#include <gtest/gtest.h>

#include "kernel/tests/dos_test_fixture.h"

namespace platform {
namespace {

class DosFaultTest : public DosTest {
  protected:
    DosFaultTest() { put("data.bin", std::string(100, 'd')); }
    FaultPlan& faults() { return machine().faults(); }
    int open_data(unsigned mode) {
        int handle = -1;
        EXPECT_EQ(dos_open("C:\\DATA.BIN", mode, &handle), 0);
        return handle;
    }
};

TEST_F(DosFaultTest, DiskFillsAfterTheGivenNumberOfBytes) {
    faults().fill_disk_after('C', 150);
    int handle = -1;
    ASSERT_EQ(dos_creat("C:\\OUT.BIN", 0, &handle), 0);
    std::string chunk(100, 'x');
    UINT done = 0;
    EXPECT_EQ(dos_write(handle, chunk.data(), 100, &done), 0);
    EXPECT_EQ(done, 100u);
    // Only 50 of the 150 bytes are left. A full disk still returns 0, so the short count is the
    // only sign of it.
    EXPECT_EQ(dos_write(handle, chunk.data(), 100, &done), 0);
    EXPECT_EQ(done, 50u);
    EXPECT_EQ(dos_write(handle, chunk.data(), 100, &done), 0);
    EXPECT_EQ(done, 0u);
    dos_close(handle);
    EXPECT_EQ(std::filesystem::file_size(host("OUT.BIN")), 150u);
    diskfree_t free{};
    ASSERT_EQ(dos_getdiskfree(3, &free), 0);
    EXPECT_EQ(free.avail_clusters, 0u);
}

TEST_F(DosFaultTest, OpenFailsWithTheChosenErrorWhateverTheSpelling) {
    faults().fail(FaultKind::Open, "C:\\DATA.BIN", DosError::AccessDenied);
    int handle = -1;
    EXPECT_EQ(dos_open("c:/data.bin", DOS_O_RDONLY, &handle), 5);
    // An Open fault also stops a create of the same file, while another path gets its normal error
    // 2.
    EXPECT_EQ(dos_creat("C:\\DATA.BIN", 0, &handle), 5);
    EXPECT_EQ(dos_open("C:\\OTHER.BIN", DOS_O_RDONLY, &handle), 2);
}

TEST_F(DosFaultTest, ReadFailsWhenItReachesTheOffset) {
    faults().fail(FaultKind::Read, "C:\\DATA.BIN", DosError::ReadFault, 60);
    int handle = open_data(DOS_O_RDONLY);
    char buffer[50];
    UINT done = 0;
    EXPECT_EQ(dos_read(handle, buffer, 50, &done), 0);
    // This read covers bytes 50 to 99 and so meets offset 60. Starting at 61 passes the fault and
    // gives 100 - 61 = 39 bytes.
    EXPECT_EQ(dos_read(handle, buffer, 50, &done), 30);
    DWORD position = 0;
    dos_seek(handle, 61, DOS_SEEK_SET, &position);
    EXPECT_EQ(dos_read(handle, buffer, 50, &done), 0);
    EXPECT_EQ(done, 39u);
    dos_close(handle);
}

TEST_F(DosFaultTest, WriteFailsWhenItReachesTheOffset) {
    faults().fail(FaultKind::Write, "C:\\DATA.BIN", DosError::WriteFault, 10);
    int handle = open_data(DOS_O_RDWR);
    UINT done = 0;
    EXPECT_EQ(dos_write(handle, "12345", 5, &done), 0);
    // Bytes 5 to 12 would cross offset 10, so none of the eight are stored.
    EXPECT_EQ(dos_write(handle, "12345678", 8, &done), 29);
    dos_close(handle);
    EXPECT_EQ(contents(host("data.bin")).substr(0, 12), "12345ddddddd");
}

TEST_F(DosFaultTest, SeekDeleteAndRenameFailWithTheChosenError) {
    faults().fail(FaultKind::Seek, "C:\\DATA.BIN", DosError::SeekError);
    faults().fail(FaultKind::Delete, "C:\\DATA.BIN", DosError::AccessDenied);
    faults().fail(FaultKind::Rename, "C:\\DATA.BIN", DosError::WriteFault);
    int handle = open_data(DOS_O_RDONLY);
    DWORD position = 0;
    EXPECT_EQ(dos_seek(handle, 1, DOS_SEEK_SET, &position), 25);
    dos_close(handle);
    EXPECT_EQ(dos_unlink("C:\\DATA.BIN"), 5);
    EXPECT_EQ(dos_rename("C:\\DATA.BIN", "C:\\NEW.BIN"), 29);
    EXPECT_TRUE(std::filesystem::exists(host("data.bin")));
    // Clearing the plan lets the same delete succeed.
    faults().clear();
    EXPECT_EQ(dos_unlink("C:\\DATA.BIN"), 0);
}

}  // namespace
}  // namespace platform
