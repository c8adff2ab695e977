// The bytes each converter writes, across the 4096-byte chunks it reads.
#include "commands/line_ends/tests/line_ends_fixture.h"

namespace line_ends_testing {
namespace {

std::string bytes(size_t count, char byte) {
    return std::string(count, byte);
}

std::string crlf_lines(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += "\r\n";
    }
    return text;
}

struct ConversionCase {
    const char* name;
    const char* program;
    std::string before;
    std::string after;
};

// GoogleTest calls this to show a parameter; without it a failure could dump thousands of bytes.
void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.name;
}

class ConversionTest : public LineEndsTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionTest, WritesExactlyTheConvertedBytes) {
    const ConversionCase& c = GetParam();
    put_file("DATA.TXT", c.before);
    EXPECT_EQ(run(std::string(c.program) + " data.txt"), 0);
    EXPECT_EQ(console.errors(), Errors{});
    EXPECT_EQ(file_text("DATA.TXT"), c.after);
    // Only the source's name may remain, which shows that the temporary file was renamed over it.
    EXPECT_EQ(files_on_c(), Names{"DATA.TXT"});
}

// GoogleTest accepts only letters, digits and underscores here, and names must be unique within
// one suite.
std::string case_name(const ::testing::TestParamInfo<ConversionCase>& param_info) {
    return param_info.param.name;
}

// Exactly one chunk of 4096 bytes, with the LF at offset 4095 as its last byte.
const std::string full_chunk = bytes(4095, 'x') + '\n';

// Offset 4096 is the first byte of the second chunk, so an LF there can be judged only by the byte
// carried over from the first: after x or LF it gains a CR, after CR it does not. A file of
// exactly one chunk needs another read, of 0 bytes, to end the loop.
INSTANTIATE_TEST_SUITE_P(
    ToCrlf, ConversionTest,
    ::testing::Values(
        ConversionCase{"EmptyFile", "tocrlf", "", ""},
        ConversionCase{"Lines", "tocrlf", "one\ntwo\n", "one\r\ntwo\r\n"},
        ConversionCase{"LeadingLf", "tocrlf", "\nx", "\r\nx"},
        ConversionCase{"AlreadyConverted", "tocrlf", "one\r\ntwo\r\n\r\n", "one\r\ntwo\r\n\r\n"},
        ConversionCase{"LoneCrAndCrCrLfStay", "tocrlf", "a\rb\r\r\nc", "a\rb\r\r\nc"},
        ConversionCase{"LfAtByte4096AfterText", "tocrlf", bytes(4096, 'x') + "\nend",
                       bytes(4096, 'x') + "\r\nend"},
        ConversionCase{"LfAtByte4096AfterCr", "tocrlf", bytes(4095, 'x') + "\r\nend",
                       bytes(4095, 'x') + "\r\nend"},
        ConversionCase{"LfAtByte4096AfterLf", "tocrlf", full_chunk + "\n",
                       bytes(4095, 'x') + "\r\n\r\n"},
        ConversionCase{"LfAtByte4095", "tocrlf", full_chunk + "y", bytes(4095, 'x') + "\r\ny"},
        ConversionCase{"ExactlyOneChunk", "tocrlf", full_chunk, bytes(4095, 'x') + "\r\n"},
        ConversionCase{"ChunkOfLfsDoubles", "tocrlf", bytes(4096, '\n'), crlf_lines(4096)},
        ConversionCase{"ChunksOfLfsAfterText", "tocrlf", "x" + bytes(9000, '\n'),
                       "x" + crlf_lines(9000)}),
    case_name);

// Every CR is dropped, lone ones included, so "a\rb\r" becomes "ab". A chunk of CRs writes 0
// bytes, yet the loop must go on because it is steered by the length read. In the last case the
// CRs lie at odd offsets, so a pair is split at 4095 and 4096, and again at each later chunk end.
INSTANTIATE_TEST_SUITE_P(
    ToLf, ConversionTest,
    ::testing::Values(ConversionCase{"EmptyFile", "tolf", "", ""},
                      ConversionCase{"Lines", "tolf", "one\r\ntwo\r\n", "one\ntwo\n"},
                      ConversionCase{"AlreadyConverted", "tolf", "one\ntwo\n\n", "one\ntwo\n\n"},
                      ConversionCase{"CrCrLf", "tolf", "\r\r\n", "\n"},
                      ConversionCase{"LoneCrGoes", "tolf", "a\rb\r", "ab"},
                      ConversionCase{"CrLfAcrossTheChunkEnd", "tolf", bytes(4095, 'x') + "\r\nend",
                                     bytes(4095, 'x') + "\nend"},
                      ConversionCase{"ExactlyOneChunk", "tolf", bytes(4094, 'x') + "\r\n",
                                     bytes(4094, 'x') + "\n"},
                      ConversionCase{"ChunkOfCrsVanishes", "tolf", bytes(4096, '\r') + "z", "z"},
                      ConversionCase{"ConvertedTextComesBack", "tolf", "x" + crlf_lines(9000),
                                     "x" + bytes(9000, '\n')}),
    case_name);

}  // namespace
}  // namespace line_ends_testing
