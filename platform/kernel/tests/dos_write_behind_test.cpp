// Small writes wait in a block before they reach the host; whatever looks at the file next, through
// any handle or by its name, sees them all in the order they were made, and a write the host
// cannot take whole is still short or failing on the call that makes it.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <optional>

#include "kernel/tests/dos_test_fixture.h"

namespace platform {
namespace {

class DosWriteBehindTest : public DosTest {
  protected:
    UINT write(int handle, std::string_view bytes, unsigned expected_error = 0) {
        UINT done = 0;
        EXPECT_EQ(dos_write(handle, bytes.data(), static_cast<UINT>(bytes.size()), &done),
                  expected_error);
        return done;
    }
    // Host writes past `bytes` fail until the test ends.
    void limit_file_size(rlim_t bytes) {
        if (!saved_limit_) {
            saved_limit_.emplace();
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &*saved_limit_), 0);
            saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        }
        struct rlimit limited = *saved_limit_;
        limited.rlim_cur = bytes;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~DosWriteBehindTest() override {
        if (saved_limit_) {
            ::setrlimit(RLIMIT_FSIZE, &*saved_limit_);
            std::signal(SIGXFSZ, saved_handler_);
        }
    }
    std::string read_all(int handle) {
        DWORD at = 0;
        EXPECT_EQ(dos_seek(handle, 0, DOS_SEEK_SET, &at), 0);
        std::string out;
        char chunk[3000];
        UINT done = 0;
        while (dos_read(handle, chunk, sizeof chunk, &done) == 0 && done > 0) {
            out.append(chunk, done);
        }
        return out;
    }

  private:
    std::optional<struct rlimit> saved_limit_;
    void (*saved_handler_)(int) = SIG_DFL;
};

std::string pattern(size_t size, size_t seed) {
    std::string out(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        out[i] = static_cast<char>((i + seed) * 7 % 251);
    }
    return out;
}

TEST_F(DosWriteBehindTest, WrittenBytesShowThroughEveryOtherWayIn) {
    int writer = creat("C:\\OUT.BIN");
    std::string expected;
    auto write_chunks = [&](int chunks) {
        for (int i = 0; i < chunks; ++i) {
            std::string chunk = pattern(4096, expected.size());
            ASSERT_EQ(write(writer, chunk), 4096u);
            expected += chunk;
        }
    };
    write_chunks(3);
    int reader = -1;
    ASSERT_EQ(dos_open("C:\\OUT.BIN", DOS_O_RDONLY, &reader), 0);
    EXPECT_TRUE(read_all(reader) == expected);

    write_chunks(40);  // across several blocks
    EXPECT_TRUE(read_all(reader) == expected) << "read through another handle";
    write_chunks(1);
    DWORD length = 0;
    ASSERT_EQ(dos_filelength(writer, &length), 0);
    EXPECT_EQ(length, expected.size());
    write_chunks(1);
    DWORD end = 0;
    ASSERT_EQ(dos_seek(reader, 0, DOS_SEEK_END, &end), 0);
    EXPECT_EQ(end, expected.size());
    write_chunks(1);
    find_t found{};
    ASSERT_EQ(dos_findfirst("C:\\OUT.BIN", 0, &found), 0);
    EXPECT_EQ(found.size, expected.size()) << "size a directory search reports";
    write_chunks(1);
    ASSERT_EQ(dos_close(writer), 0);
    ASSERT_EQ(dos_close(reader), 0);
    EXPECT_TRUE(contents(host("OUT.BIN")) == expected) << "host file after close";
}

TEST_F(DosWriteBehindTest, WritesThroughTwoHandlesLandInTheOrderMade) {
    put("two.txt", "");
    machine();
    int first = -1;
    int second = -1;
    ASSERT_EQ(dos_open("C:\\TWO.TXT", DOS_O_RDWR, &first), 0);
    ASSERT_EQ(dos_open("C:\\TWO.TXT", DOS_O_RDWR, &second), 0);
    write(first, "aaaa");
    DWORD at = 0;
    dos_seek(second, 2, DOS_SEEK_SET, &at);
    write(second, "BB");
    write(first, "cc");
    write(second, "DDD");
    write(first, "e");  // at 6, over the last D
    write(second, "");  // cuts at 7
    dos_close(first);
    dos_close(second);
    EXPECT_EQ(contents(host("two.txt")), "aaBBDDe");
}

TEST_F(DosWriteBehindTest, FilesStillOpenWhenTheirTaskEndsAreWrittenOut) {
    machine();
    scheduler().start({"leaky", [this] {
                           int handle = creat("C:\\LEFT.TXT");
                           write(handle, "left open");
                           return 0;
                       }});
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(contents(host("LEFT.TXT")), "left open");
}

// The host refuses bytes past a file size limit: the write that passes it is short, the next one
// fails, as when every write went straight to the host.
TEST_F(DosWriteBehindTest, AWritePastTheFileSizeLimitIsShortAndTheNextFails) {
    limit_file_size(10000);
    int handle = creat("C:\\LIMITED.BIN");
    std::string chunk = pattern(4096, 0);
    EXPECT_EQ(write(handle, chunk), 4096u);
    EXPECT_EQ(write(handle, chunk), 4096u);
    EXPECT_EQ(write(handle, chunk), 10000u - 8192u);
    EXPECT_EQ(write(handle, chunk, 29), 0u);
    EXPECT_EQ(dos_close(handle), 0);
    EXPECT_EQ(std::filesystem::file_size(host("LIMITED.BIN")), 10000u);
}

// Bytes that waited and that the host then refused fail the file's next write, or its close.
TEST_F(DosWriteBehindTest, BytesTheHostRefusesLaterFailTheNextWriteOrTheClose) {
    std::string chunk = pattern(4096, 0);
    int closed = creat("C:\\CLOSED.BIN");
    EXPECT_EQ(write(closed, chunk), 4096u);
    limit_file_size(1000);
    EXPECT_EQ(dos_close(closed), 29);

    limit_file_size(1 << 20);
    int written_again = creat("C:\\AGAIN.BIN");
    EXPECT_EQ(write(written_again, chunk), 4096u);
    limit_file_size(1000);
    DWORD length = 0;
    EXPECT_EQ(dos_filelength(written_again, &length), 0);  // writes the waiting bytes out
    EXPECT_EQ(write(written_again, chunk, 29), 0u);
    EXPECT_EQ(dos_close(written_again), 0);
}

}  // namespace
}  // namespace platform
