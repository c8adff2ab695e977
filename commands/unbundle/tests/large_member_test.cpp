// Members too large for the 32-bit walk (over 2 GB) and members that lie beyond 4 GB into the
// archive, where no DOS file position reaches: each is named and skipped, and the listing or the
// extraction goes on to the end of what can be read. The archives are sparse host files: only
// their headers take disk space.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tar_header.h"
#include "unbundle_fixture.h"

namespace unbundle_testing {
namespace {

const std::string SIZE_2E9 = std::string("16715312000\0", 12);  // 2,000,000,000 bytes
const std::string SIZE_3E9 = std::string("26264057000\0", 12);  // 3,000,000,000 bytes

struct Piece {
    uint64_t offset;
    std::string bytes;
};

class UnbundleLargeMemberTest : public UnbundleTest {
  protected:
    // Writes the pieces at their offsets into a file of `size` bytes; the rest stays a hole.
    void put_sparse(const std::string& name, const std::vector<Piece>& pieces, uint64_t size) {
        std::filesystem::path path = drive_c() / name;
        {
            std::ofstream out(path, std::ios::binary);
            for (const Piece& piece : pieces) {
                out.seekp(static_cast<std::streamoff>(piece.offset));
                out << piece.bytes;
            }
        }
        std::filesystem::resize_file(path, size);
    }

    // good.txt; huge.bin of 3 GB; after.txt; then huge.img of 9 GiB by its extended header,
    // whose data goes on past 4 GB.
    void put_huge_members() {
        std::string front =
            tar_member({"good.txt", "good"}) + tar_header(with_size_field({"huge.bin"}, SIZE_3E9));
        uint64_t after = front.size() + 3'000'000'000ULL;
        std::string back = tar_member({"after.txt", "hello"}) +
                           tar_member(extended_entry({{"size", "9663676416"}})) +
                           tar_header(with_size_field({"huge.img"}, std::string(12, '0')));
        put_sparse("HUGE.TAR", {{0, front}, {after, back}},
                   after + back.size() + 9'663'676'416ULL + 1024);
    }
};

TEST(SizeFieldTest, ReadsSizesBeyond32BitsInOctalAndBase256) {
    const std::pair<std::string, int64_t> cases[] = {
        {std::string("00000000012\0", 12), 10},
        {SIZE_3E9, 3'000'000'000},
        {"777777777777", 68'719'476'735},
        {std::string("\x80\0\0\0\0\0\0\x02\x40\0\0\0", 12), 9'663'676'416},
        {std::string("\x80\x7F\0\0\0\0\0\0\0\0\0\0", 12), -1},  // beyond 63 bits
        {std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 12), -1},  // negative
        {std::string("12x\0\0\0\0\0\0\0\0\0", 12), -1},
        {std::string(12, ' '), -1},
    };
    for (const auto& [field, size] : cases) {
        EXPECT_EQ(parse_size_field(field.data(), 12), size) << field;
    }
}

TEST_F(UnbundleLargeMemberTest, MembersOver2GBAreNamedSkippedAndTheListingGoesOn) {
    put_huge_members();
    EXPECT_EQ(run("unbundle /d huge.tar"), 1);
    EXPECT_EQ(console.errors(),
              (std::vector<std::string>{"Member skipped, it is larger than 2 GB: huge.bin",
                                        "Member skipped, it is larger than 2 GB: huge.img"}));
    const std::string& shown = console.transcript();
    for (const char* line : {" {2}GOOD    .TXT {4}        4", " {2}AFTER   .TXT {4}        5",
                             "{8}     2 file(s)         9 bytes\n     0 dir(s)\n"}) {
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\nin:\n" << shown;
    }
    EXPECT_EQ(shown.find("{2}HUGE    ."), std::string::npos) << shown;
}

TEST_F(UnbundleLargeMemberTest, MembersOver2GBAreNamedSkippedAndTheExtractionGoesOn) {
    put_huge_members();
    EXPECT_EQ(run("unbundle huge.tar"), 1);
    EXPECT_EQ(console.errors().size(), 2u);
    EXPECT_EQ(drive_contents(), (std::vector<std::string>{"AFTER.TXT", "GOOD.TXT", "HUGE.TAR"}));
    EXPECT_EQ(file_text("AFTER.TXT"), "hello");
    EXPECT_NE(console.transcript().find("{4}     2 {7}file(s) unpacked"), std::string::npos);
}

// The archive of three 2,000,000,000-byte members: the third one's data lies past 4 GB.
TEST_F(UnbundleLargeMemberTest, AMemberBeyond4GBIntoTheArchiveIsNamedAndTheListingEnds) {
    std::vector<Piece> pieces;
    for (int i = 0; i < 3; ++i) {
        pieces.push_back({i * 2'000'000'512ULL,
                          tar_header(with_size_field({"big" + std::to_string(i)}, SIZE_2E9))});
    }
    put_sparse("SIX.TAR", pieces, 3 * 2'000'000'512ULL + 1024);
    EXPECT_EQ(run("unbundle /d six.tar"), 1);
    EXPECT_EQ(
        console.errors(),
        (std::vector<std::string>{"Member skipped, it lies beyond 4 GB into the archive: big2"}));
    const std::string& shown = console.transcript();
    for (const char* line : {" {2}BIG0    .    {4}2000000000", " {2}BIG1    .    {4}2000000000",
                             "{8}     2 file(s) 4000000000 bytes\n     0 dir(s)\n"}) {
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\nin:\n" << shown;
    }
    EXPECT_EQ(shown.find("BIG2"), std::string::npos) << shown;
}

TEST_F(UnbundleLargeMemberTest, AMemberBeyond4GBIntoTheArchiveIsNamedAndTheExtractionEnds) {
    std::string front = tar_header(with_size_field({"huge.bin"}, SIZE_3E9));
    uint64_t after = front.size() + 3'000'000'000ULL;
    std::string back =
        tar_member({"small.txt", "small"}) + tar_header(with_size_field({"big.bin"}, SIZE_2E9));
    put_sparse("FAR.TAR", {{0, front}, {after, back}}, after + back.size() + 2'000'001'024ULL);
    EXPECT_EQ(run("unbundle far.tar"), 1);
    EXPECT_EQ(console.errors(),
              (std::vector<std::string>{"Member skipped, it is larger than 2 GB: huge.bin",
                                        "Member skipped, it lies beyond 4 GB into the archive: "
                                        "big.bin"}));
    EXPECT_EQ(drive_contents(), (std::vector<std::string>{"FAR.TAR", "SMALL.TXT"}));
    EXPECT_NE(console.transcript().find("{4}     1 {7}file(s) unpacked"), std::string::npos);
}

}  // namespace
}  // namespace unbundle_testing
