/*
 * Checks the LZEXPAND calls and the name rules for compressed files against an encoder, damaged
 * input and external tools. Test data is generated from fixed seeds, written to drive C: by put(),
 * expanded through lz_copy() and read back from the host side with host_bytes(). That makes each
 * comparison cover the real open, copy and close sequence and not just the decoder. The peer tests
 * swap one side for mscompress or msexpand, so a mistake shared by our encoder and decoder would
 * still show.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ext/lzexpand/szdd_format.h"
#include "kernel/dos/dos_machine.h"
#include "szdd_encoder.h"
#include "testing/session_fixture.h"
#include "win16/lzexpand.h"

namespace platform::lz {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<uint8_t> random_bytes(size_t count, uint32_t seed) {
    // The standard fixes the output of mt19937, so a given seed yields the same bytes on every run
    // and a failure can be repeated. Each byte is the low eight bits of one generated number.
    std::mt19937 generator(seed);
    std::vector<uint8_t> out(count);
    for (uint8_t& byte : out) {
        byte = static_cast<uint8_t>(generator());
    }
    return out;
}

// Text with repeats near and far: words from a small vocabulary, so matches reach across the
// whole ring and its wrap.
std::vector<uint8_t> wordy_text(size_t count, uint32_t seed) {
    static const char* const words[] = {"install ", "the ",     "disk ",  "Velora ",    "\r\n",
                                        "group ",   "copying ", "files ", "0123456789", "        "};
    std::mt19937 generator(seed);
    std::string text;
    // Whole words are appended until the text is long enough, then the resize cuts the last one,
    // so the result has exactly `count` bytes.
    while (text.size() < count) {
        text += words[generator() % std::size(words)];
    }
    text.resize(count);
    return bytes_of(text);
}

class LzExpandTest : public testing::SessionTest {
  protected:
    void SetUp() override { session(); }

    void put(const std::string& name, const std::vector<uint8_t>& data) {
        // Binary mode keeps bytes such as line ends as they are. The temporary stream is closed at
        // the end of the statement, so the file is complete before a test opens it.
        std::ofstream(drive_c() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()),
                   static_cast<std::streamsize>(data.size()));
    }
    std::vector<uint8_t> host_bytes(const fs::path& path) {
        // A file that cannot be opened reads as an empty vector, so only a comparison with
        // expected contents or a size shows that it is missing.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Copies C:\<from> to C:\<to> the way the installer does and returns LZCopy's result.
    LONG lz_copy(const std::string& from, const std::string& to) {
        std::string source = "C:\\" + from;
        std::string destination = "C:\\" + to;
        OFSTRUCT in_info{};
        OFSTRUCT out_info{};
        HFILE in = LZOpenFile(source.data(), &in_info, OF_READ);
        // Negative handles are LZERROR codes. They are passed on as the result, so a test can
        // compare one number whether the open or the copy failed.
        if (in < 0) {
            return in;
        }
        HFILE out = LZOpenFile(destination.data(), &out_info, OF_CREATE);
        if (out < 0) {
            // The source is already open here and has to be closed before leaving, or the failed
            // copy would leak its handle.
            LZClose(in);
            return out;
        }
        // A successful copy gives the number of bytes written, a failed one a negative code. Both
        // files are closed either way before the result is returned.
        LONG result = LZCopy(in, out);
        LZClose(out);
        LZClose(in);
        return result;
    }
};

struct RoundTripCase {
    // Names the case in failure messages, since the data itself is too long to be useful there.
    const char* what;
    std::vector<uint8_t> data;
};

TEST_F(LzExpandTest, CompressedFilesExpandToTheirOriginalBytes) {
    // The decoder's ring starts out filled with blanks, so a file of blanks can be matched from
    // its first byte, before anything has been written to the ring.
    std::vector<uint8_t> spaces(5000, ' ');
    std::vector<uint8_t> period_4096 = random_bytes(4096, 7);
    period_4096.insert(period_4096.end(), period_4096.begin(), period_4096.end());
    // The 70000 and 200000 byte cases also exceed 65535, so a length or position kept in 16 bits
    // would give a wrong count or wrong contents.
    for (const RoundTripCase& c : {
             RoundTripCase{"empty", {}},
             RoundTripCase{"one byte", bytes_of("x")},
             RoundTripCase{"a run longer than a match", bytes_of(std::string(1000, 'a'))},
             RoundTripCase{"blanks matched in the initial ring", spaces},
             RoundTripCase{"no repeats at all", random_bytes(70000, 1)},
             RoundTripCase{"repeats across the ring's wrap", wordy_text(200000, 2)},
             RoundTripCase{"a repeat exactly one ring away", period_4096},
         }) {
        put("DATA.BIN", c.data);
        put("DATA.BI_", velora_tools::compress_szdd(c.data, 'N'));
        EXPECT_EQ(lz_copy("DATA.BI_", "OUT.BIN"), static_cast<LONG>(c.data.size())) << c.what;
        EXPECT_EQ(host_bytes(drive_c() / "OUT.BIN"), c.data) << c.what;
    }
}

TEST_F(LzExpandTest, CompressionFindsMatches) {
    std::vector<uint8_t> text = wordy_text(100000, 3);
    // The round trips would pass even if the encoder stored literals alone. With one flag byte for
    // eight literals, 100000 bytes would then grow to about 112500, far above the limit of 33333
    // set here.
    EXPECT_LT(velora_tools::compress_szdd(text, 'T').size(), text.size() / 3);
}

TEST_F(LzExpandTest, PlainFilesAreCopiedUnchanged) {
    std::vector<uint8_t> data = random_bytes(100000, 4);
    // The remaining bytes are random, so the file must be told from a compressed one by its full
    // signature and not by its first letters.
    data[0] = 'S';  // the start of the signature, not all of it
    data[1] = 'Z';
    put("PLAIN.EXE", data);
    EXPECT_EQ(lz_copy("PLAIN.EXE", "COPY.EXE"), 100000);
    EXPECT_EQ(host_bytes(drive_c() / "COPY.EXE"), data);
    // This file is shorter than a compressed file's header. Failing to read a whole header must
    // make it a plain file of 4 bytes, not an error.
    put("SHORT.TXT", bytes_of("SZDD"));
    EXPECT_EQ(lz_copy("SHORT.TXT", "COPY.TXT"), 4);
    EXPECT_EQ(host_bytes(drive_c() / "COPY.TXT"), bytes_of("SZDD"));
}

TEST_F(LzExpandTest, DamagedDataFailsWithoutWritingPastTheRecordedLength) {
    std::vector<uint8_t> data = wordy_text(50000, 5);
    std::vector<uint8_t> compressed = velora_tools::compress_szdd(data, 'T');

    // Half the data is gone but the header still records 50000 bytes, so the input runs out before
    // the output is complete.
    std::vector<uint8_t> truncated(compressed.begin(), compressed.begin() + compressed.size() / 2);
    put("CUT.TX_", truncated);
    EXPECT_EQ(lz_copy("CUT.TX_", "CUT.TXT"), LZERROR_READ);

    std::vector<uint8_t> unknown_mode = compressed;
    // Byte 8 of the header names the compression method. A value other than the known one is
    // refused before any data is decoded as if it fitted.
    unknown_mode[8] = 'B';
    put("MODE.TX_", unknown_mode);
    EXPECT_EQ(lz_copy("MODE.TX_", "MODE.TXT"), LZERROR_UNKNOWNALG);

    // A header that claims less than the data holds: the output stops at the recorded length.
    std::vector<uint8_t> short_claim = compressed;
    // Bytes 10 to 13 hold the expanded length, lowest byte first. Here 50000 is stored as 0x50,
    // 0xC3, 0, 0, and setting them to 100, 0, 0, 0 makes the recorded length 100.
    short_claim[10] = 100;
    short_claim[11] = short_claim[12] = short_claim[13] = 0;
    put("CLAIM.TX_", short_claim);
    EXPECT_EQ(lz_copy("CLAIM.TX_", "CLAIM.TXT"), 100);
    EXPECT_EQ(host_bytes(drive_c() / "CLAIM.TXT"),
              std::vector<uint8_t>(data.begin(), data.begin() + 100));
}

TEST_F(LzExpandTest, BadHandlesAndAFullDiskGiveNegativeResults) {
    std::vector<uint8_t> data = random_bytes(40000, 6);
    put("BIG.BI_", velora_tools::compress_szdd(data, 'N'));
    char missing[] = "C:\\NOSUCH.BI_";
    OFSTRUCT info{};
    EXPECT_EQ(LZOpenFile(missing, &info, OF_READ), LZERROR_BADINHANDLE);
    // Besides the negative result, the OFSTRUCT carries the DOS error, where 2 means file not
    // found.
    EXPECT_EQ(info.nErrCode, 2u);
    // Neither number was handed out by LZOpenFile. The source is reported first, although the
    // destination is just as unknown.
    EXPECT_EQ(LZCopy(HFILE(77), HFILE(78)), LZERROR_BADINHANDLE);

    // The expanded file needs 40000 bytes and the disk takes 10000, so the copy starts well and
    // fails partway through writing.
    session().service<DosMachine>().faults().fill_disk_after('C', 10000);
    EXPECT_EQ(lz_copy("BIG.BI_", "BIG.BIN"), LZERROR_WRITE);
}

struct NameCase {
    const char* file;
    std::vector<uint8_t> contents;
    const char* expanded;
};

TEST_F(LzExpandTest, ExpandedNamesRecoverTheReplacedCharacter) {
    // The stored character is used when the name ends in "_" and the header holds one, and the
    // path comes back in capitals, so 'e' gives VELORA.EXE. A stored 0, a plain file and a name
    // without the final "_" each leave the name as it is.
    for (const NameCase& c : {
             NameCase{"VELORA.EX_", velora_tools::compress_szdd(bytes_of("x"), 'e'),
                      "C:\\VELORA.EXE"},
             NameCase{"VELLIB.DL_", velora_tools::compress_szdd(bytes_of("x"), 'L'),
                      "C:\\VELLIB.DLL"},
             NameCase{"README._", velora_tools::compress_szdd(bytes_of("x"), 0), "C:\\README._"},
             NameCase{"PLAIN.EX_", bytes_of("not compressed"), "C:\\PLAIN.EX_"},
             NameCase{"NOTE.TXT", velora_tools::compress_szdd(bytes_of("x"), 'Q'), "C:\\NOTE.TXT"},
         }) {
        put(c.file, c.contents);
        std::string source = std::string("C:\\") + c.file;
        char buffer[OFS_MAXPATHNAME] = {};
        EXPECT_EQ(GetExpandedName(source.data(), buffer), TRUE) << c.file;
        EXPECT_STREQ(buffer, c.expanded) << c.file;
    }
    char missing[] = "C:\\NOSUCH.EX_";
    char buffer[OFS_MAXPATHNAME] = {};
    EXPECT_EQ(GetExpandedName(missing, buffer), LZERROR_BADINHANDLE);
}

TEST(SzddNames, CompressedNamesReplaceTheLastCharacter) {
    uint8_t replaced = 0;
    // A three-letter extension gives up its last character, which is handed back through
    // `replaced`. Shorter extensions gain a "_" and a missing one becomes "._", and in both cases
    // `replaced` is reset to 0 because nothing was lost.
    EXPECT_EQ(compressed_name("VELORA.EXE", replaced), "VELORA.EX_");
    EXPECT_EQ(replaced, 'E');
    EXPECT_EQ(compressed_name("dir.d/notes.md", replaced), "dir.d/notes.md_");
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(compressed_name("README", replaced), "README._");
    EXPECT_EQ(replaced, 0);
    SzddHeader header{'E', 0};
    // The recorded character is inserted in its own case, so a lower-case name ends in "exE".
    // Unlike GetExpandedName, this function does not change the rest of the name.
    EXPECT_EQ(expanded_name("velora.ex_", header), "velora.exE");
    EXPECT_EQ(expanded_name("VELORA.EX_", header), "VELORA.EXE");
}

// The distribution tools of Debian are the peer: what they compress we expand, what we compress
// they expand, byte for byte.
class LzPeerTest : public LzExpandTest {
  protected:
    static int run(const std::string& command) {
        // Returns the status from std::system, which is 0 when the command succeeded. The output
        // is discarded, so callers have to judge by the status.
        return std::system((command + " >/dev/null 2>&1").c_str());
    }
};

TEST_F(LzPeerTest, FilesCompressedByThePeerExpandByteExact) {
    ASSERT_EQ(run("command -v mscompress"), 0) << "mscompress (package mscompress) is needed";
    for (const std::vector<uint8_t>& data : {wordy_text(300000, 8), random_bytes(50000, 9)}) {
        put("PEER.DAT", data);
        ASSERT_EQ(run("cd '" + drive_c().string() + "' && mscompress PEER.DAT"), 0);
        // The tool appends "_" to the full name, which gives a four-character extension. The
        // rename brings it back to a name that fits DOS's eight and three.
        fs::rename(drive_c() / "PEER.DAT_", drive_c() / "PEER.DA_");
        EXPECT_EQ(lz_copy("PEER.DA_", "OURS.DAT"), static_cast<LONG>(data.size()));
        EXPECT_EQ(host_bytes(drive_c() / "OURS.DAT"), data);
    }
}

TEST_F(LzPeerTest, FilesWeCompressExpandByteExactWithThePeer) {
    ASSERT_EQ(run("command -v msexpand"), 0) << "msexpand (package mscompress) is needed";
    std::vector<uint8_t> data = wordy_text(300000, 10);
    // The peer names its output by dropping the trailing "_".
    put("ours.dat_", velora_tools::compress_szdd(data, 0));
    ASSERT_EQ(run("cd '" + drive_c().string() + "' && msexpand ours.dat_"), 0);
    EXPECT_EQ(host_bytes(drive_c() / "ours.dat"), data);
}

}  // namespace
}  // namespace platform::lz
