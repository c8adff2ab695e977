// Reads of a file opened for reading come from blocks read ahead; what the session writes to the
// file through any handle or name is seen by the next read all the same.
#include "kernel/tests/dos_test_fixture.h"

namespace platform {
namespace {

class DosReadAheadTest : public DosTest {
  protected:
    // The result shrinks to the bytes really read, so a read that meets the end of the file shows
    // up as a shorter string. Reaching or passing the end must still return 0.
    std::string read_at(int handle, int32_t position, UINT count) {
        DWORD at = 0;
        EXPECT_EQ(dos_seek(handle, position, DOS_SEEK_SET, &at), 0);
        std::string out(count, '\0');
        UINT done = 0;
        EXPECT_EQ(dos_read(handle, out.data(), count, &done), 0);
        out.resize(done);
        return out;
    }
    // Writes through a handle of its own, so a reader that is already open learns of the change
    // only through the session. With cut set, the zero-length write ends the file at the position
    // just after the text.
    void write_at(const char* path, int32_t position, const std::string& text, bool cut = false) {
        int handle = -1;
        ASSERT_EQ(dos_open(path, DOS_O_RDWR, &handle), 0) << path;
        DWORD at = 0;
        ASSERT_EQ(dos_seek(handle, position, DOS_SEEK_SET, &at), 0);
        UINT done = 0;
        ASSERT_EQ(dos_write(handle, text.data(), static_cast<UINT>(text.size()), &done), 0);
        if (cut) {
            ASSERT_EQ(dos_write(handle, "", 0, &done), 0);
        }
        dos_close(handle);
    }
};

TEST_F(DosReadAheadTest, ReadsSeeWhatTheSessionWroteMeanwhile) {
    std::string text(200000, 'a');
    for (size_t i = 0; i < text.size(); ++i) {
        // The repeating alphabet ties the bytes to their offset, so a block served from a wrong
        // position would normally differ from the expected text.
        text[i] = static_cast<char>('a' + i % 26);
    }
    put("BIG.TXT", text);
    std::filesystem::create_symlink("BIG.TXT", host("LINK.TXT"));
    machine();
    int reader = -1;
    ASSERT_EQ(dos_open("C:\\BIG.TXT", DOS_O_RDONLY, &reader), 0);
    EXPECT_EQ(read_at(reader, 0, 4096), text.substr(0, 4096));
    // This jump leaves the stretch read first, so the reader has to deliver from a distant part of
    // the file.
    EXPECT_EQ(read_at(reader, 70000, 4096), text.substr(70000, 4096));

    // Position 4096 is the first byte after the reader's earlier request, where data read ahead
    // would be stale if the write did not discard or update it.
    write_at("C:\\BIG.TXT", 4096, "written");
    EXPECT_EQ(read_at(reader, 4096, 7), "written");
    // The seven bytes of "written" end at 4102, so this text continues at 4103, and 7 + 16 gives
    // the 23 bytes read back. The write uses another name for the same file.
    write_at("C:\\LINK.TXT", 4103, "through the link");
    EXPECT_EQ(read_at(reader, 4096, 23), "writtenthrough the link");
    write_at("C:\\BIG.TXT", 10, "end", true);
    // The cut leaves 10 + 3 = 13 bytes, so a request for 4096 must not return old data beyond
    // them.
    EXPECT_EQ(read_at(reader, 0, 4096), text.substr(0, 10) + "end");
    // Creating the file again empties it while the reader's handle stays open.
    int emptied = creat("C:\\BIG.TXT");
    EXPECT_EQ(read_at(reader, 0, 100), "");
    dos_close(emptied);
    dos_close(reader);
}

TEST_F(DosReadAheadTest, ReadsAcrossBlocksAndAtTheEndGiveTheFileInOrder) {
    std::string text;
    for (int i = 0; text.size() < 150000; ++i) {
        text += std::to_string(i) + ",";
    }
    put("NUMBERS.TXT", text);
    machine();
    int handle = -1;
    ASSERT_EQ(dos_open("C:\\NUMBERS.TXT", DOS_O_RDONLY, &handle), 0);
    std::string read;
    char chunk[5000];
    UINT done = 0;
    while (dos_read(handle, chunk, sizeof chunk, &done) == 0 && done > 0) {
        read.append(chunk, done);
    }
    // Comparing inside EXPECT_TRUE makes a mismatch print the two sizes instead of both long
    // strings.
    EXPECT_TRUE(read == text) << read.size() << " of " << text.size();
    EXPECT_EQ(read_at(handle, static_cast<int32_t>(text.size()) - 3, 100),
              text.substr(text.size() - 3));
    // Seeking beyond the end succeeds, and the read there reports zero bytes without an error.
    EXPECT_EQ(read_at(handle, static_cast<int32_t>(text.size()) + 10, 100), "");
    dos_close(handle);
}

}  // namespace
}  // namespace platform
