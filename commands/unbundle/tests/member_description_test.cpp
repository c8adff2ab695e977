// The names, link targets and sizes that ustar prefixes, long-name headers and extended header
// records give a member.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "member_description.h"
#include "tar_bytes.h"
#include "tar_header.h"

namespace {

using unbundle_testing::pax_record;
using unbundle_testing::tar_header;
using unbundle_testing::with_prefix;

struct PrefixCase {
    const char* what;
    std::string header;
    std::string name;
};

// Offset 345 is where a POSIX ustar header keeps its prefix. The bytes go into a finished header
// that lacks the POSIX magic, so the decoder must not take them for a prefix and must return
// "name.txt", not "ignored/name.txt".
std::string header_with_gnu_magic_and_prefix_bytes() {
    std::string header = tar_header({"name.txt"});
    header.replace(345, 7, "ignored");
    return header;
}

TEST(UstarPrefixTest, JoinsThePrefixOfAPosixHeaderToTheName) {
    // With both fields full, neither has a closing NUL, so the decoder must stop at the field
    // lengths. The joined name then has 155 + 1 + 100 = 256 characters. An empty prefix must not
    // put a "/" before the name.
    const PrefixCase cases[] = {
        {"prefix and name", tar_header(with_prefix({"name.txt"}, "dir/sub")), "dir/sub/name.txt"},
        {"empty prefix", tar_header(with_prefix({"name.txt"}, "")), "name.txt"},
        {"both fields full",
         tar_header(with_prefix({std::string(100, 'n')}, std::string(155, 'p'))),
         std::string(155, 'p') + "/" + std::string(100, 'n')},
        {"older magic keeps other fields there", header_with_gnu_magic_and_prefix_bytes(),
         "name.txt"},
    };
    for (const PrefixCase& c : cases) {
        auto member = std::make_unique<TarMember>();
        decode_header(c.header.data(), member.get());
        EXPECT_EQ(member->name, c.name) << c.what;
    }
}

// One run of header data through its parser. `damaged` says whether the parser returns a problem
// text; `name` and `link` are empty where the data gives none.
struct DescriptionCase {
    const char* what;
    char type;  // 'L' or 'K' for a long name, 'x' for extended records
    std::string data;
    bool damaged;
    std::string name;
    std::string link;
    // Tells "no size given" from a size that was given but cannot be used: the latter has has_size
    // 1 and size -1, and is not reported as damage.
    int has_size;
    int64_t size;
};

TEST(MemberDescriptionTest, TakesNamesLinksAndSizesFromHeaderData) {
    const std::string long_name(300, 'q');
    // A record's length counts its own digits, the blank and the line feed: "11 pathabc\n" is 2 +
    // 1 + 7 + 1 = 11, so only the missing "=" is wrong there. "8 path=abc\n" really has 11 bytes,
    // and its eighth is "a" where a line feed must be. Names may have up to 4095 characters; 4096
    // is refused, not cut. 9223372036854775808 is 2^63, one more than int64_t holds, hence -1. In
    // the last case the path taken before the bad record stays in place.
    const DescriptionCase cases[] = {
        {"long name", 'L', long_name + std::string(1, '\0'), false, long_name, "", 0, 0},
        {"long name without NUL", 'L', "dir/file", false, "dir/file", "", 0, 0},
        {"long name padded with NULs", 'L', std::string("a\0\0\0b", 5), false, "a", "", 0, 0},
        {"long link", 'K', long_name + std::string(1, '\0'), false, "", long_name, 0, 0},
        {"longest long name", 'L', std::string(4095, 'm'), false, std::string(4095, 'm'), "", 0, 0},
        {"long name beyond the limit", 'L', std::string(4096, 'm'), true, "", "", 0, 0},
        {"path and link path", 'x', pax_record("path", "a/b/c") + pax_record("linkpath", "xy"),
         false, "a/b/c", "xy", 0, 0},
        {"other keys passed over", 'x', "30 mtime=1797816780.105523368\n" + pax_record("path", "p"),
         false, "p", "", 0, 0},
        {"value holding = and blanks", 'x', pax_record("path", "a=b c d"), false, "a=b c d", "", 0,
         0},
        {"size", 'x', pax_record("size", "12345"), false, "", "", 1, 12345},
        {"size beyond 31 bits", 'x', pax_record("size", "8589934592"), false, "", "", 1,
         8589934592},
        {"size beyond 63 bits", 'x', pax_record("size", "9223372036854775808"), false, "", "", 1,
         -1},
        {"size not decimal", 'x', pax_record("size", "12a"), false, "", "", 1, -1},
        {"empty values give nothing", 'x', pax_record("path", "") + pax_record("size", ""), false,
         "", "", 0, 0},
        {"no records", 'x', "", false, "", "", 0, 0},
        {"length beyond the data", 'x', "99 path=x\n", true, "", "", 0, 0},
        {"length short of the line feed", 'x', "8 path=abc\n", true, "", "", 0, 0},
        {"length not decimal", 'x', "1x path=x\n", true, "", "", 0, 0},
        {"no length", 'x', " path=x\n", true, "", "", 0, 0},
        {"length of its digits only", 'x', "2 ", true, "", "", 0, 0},
        {"no blank after the length", 'x', "10path=abc\n", true, "", "", 0, 0},
        {"no =", 'x', "11 pathabc\n", true, "", "", 0, 0},
        {"empty key", 'x', "7 =abc\n", true, "", "", 0, 0},
        {"path beyond the limit", 'x', pax_record("path", std::string(4096, 'z')), true, "", "", 0,
         0},
        {"a bad record after a good one", 'x', pax_record("path", "p") + "5 x=y", true, "p", "", 0,
         0},
    };
    for (const DescriptionCase& c : cases) {
        auto description = std::make_unique<MemberDescription>();
        // Starts from an empty description, so that a field the data does not give compares as ""
        // and has_size as 0.
        clear_description(description.get());
        // The length goes along because the data may lack a closing NUL or hold NULs in its
        // middle.
        int32_t length = static_cast<int32_t>(c.data.size());
        const char* problem =
            c.type == 'x' ? take_extended_records(c.data.data(), length, description.get())
                          : take_long_name(c.data.data(), length, c.type, description.get());
        EXPECT_EQ(problem != nullptr, c.damaged) << c.what;
        EXPECT_EQ(description->name, c.name) << c.what;
        EXPECT_EQ(description->link_target, c.link) << c.what;
        EXPECT_EQ(description->has_size, c.has_size) << c.what;
        // Without has_size the size has no meaning and is not compared.
        if (c.has_size) {
            EXPECT_EQ(description->size, c.size) << c.what;
        }
    }
}

// The choice is made field by field: the member's own description first, then the global one, then
// the header. Here the name comes from the long-name data, while the link target and the size,
// which that data does not give, come from the global records and replace "header" and 0.
TEST(MemberDescriptionTest, TheMembersOwnDescriptionGoesBeforeTheGlobalOne) {
    auto global = std::make_unique<MemberDescription>();
    auto own = std::make_unique<MemberDescription>();
    clear_description(global.get());
    clear_description(own.get());
    std::string global_records =
        pax_record("path", "global") + pax_record("linkpath", "global") + pax_record("size", "7");
    // ASSERT, not EXPECT: if the records were refused, the checks below would have nothing to
    // compare.
    ASSERT_EQ(take_extended_records(global_records.data(),
                                    static_cast<int32_t>(global_records.size()), global.get()),
              nullptr);
    ASSERT_EQ(take_long_name("own", 3, 'L', own.get()), nullptr);
    auto member = std::make_unique<TarMember>();
    std::string header = tar_header({"cut", "", '2', 0, "header"});
    // The header has to be decoded before the descriptions are applied, since they replace fields
    // that decoding fills in.
    decode_header(header.data(), member.get());
    apply_descriptions(global.get(), own.get(), member.get());
    EXPECT_STREQ(member->name, "own");
    EXPECT_STREQ(member->link_target, "global");
    EXPECT_EQ(member->size, 7);
}

}  // namespace
