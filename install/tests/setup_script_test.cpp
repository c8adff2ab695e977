/*
 * Checks the setup script reader: how text becomes stored lines, and how sections, keys, fields
 * and dotted references are looked up in them. The reader keeps one loaded script behind free
 * functions, so each test loads a text first and then queries it, and TearDown frees it. Line
 * pointers come from ScriptSection and move on with ScriptNextLine until null.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "setup_script.h"
#include "testing/session_fixture.h"

namespace {

class SetupScriptTest : public platform::testing::SessionTest {
  protected:
    void SetUp() override { session(); }
    void TearDown() override { ScriptFree(); }

    // The length passed leaves out the terminating NUL, so the loader has to go by the count. A
    // failed ASSERT_TRUE leaves only this helper; the calling test goes on.
    void load(const std::string& text) {
        ASSERT_TRUE(ScriptLoadBytes(text.data(), static_cast<DWORD>(text.size())));
    }
    // The buffer starts uninitialised, so a missing key reads as "" only because ScriptKeyValue
    // writes an empty string for it.
    static std::string value(const char* section, const char* key) {
        char out[200];
        ScriptKeyValue(section, key, out, sizeof out);
        return out;
    }
    // Fields count from 1. "<absent>" keeps a field beyond the end of the line apart from one that
    // is there but empty.
    static std::string field(const char* line, int16_t n) {
        char out[200];
        return ScriptField(line, n, out, sizeof out) ? std::string(out) : std::string("<absent>");
    }
    // A section that is missing or empty gives a null first line and so an empty vector.
    static std::vector<std::string> lines(const char* section) {
        std::vector<std::string> out;
        for (LPCSTR line = ScriptSection(section); line; line = ScriptNextLine(line)) {
            out.emplace_back(line);
        }
        return out;
    }
};

struct StoredCase {
    const char* what;
    const char* text;
    std::vector<std::string> lines;  // of section [s]
};

TEST_F(SetupScriptTest, StoresLinesWithoutBlanksCarriageReturnsAndComments) {
    // Only a line feed ends a line: in "a;x\rb" the comment stops at the carriage return, which is
    // itself dropped, so b joins a as "ab". A semicolon counts even inside quotes, which cuts
    // "a;b" to an opening quote and a. The Ctrl-Z literal is split in two because \x1Ab would be
    // read as one longer hex escape.
    for (const StoredCase& c : {
             StoredCase{
                 "blanks around =", "[s]\r\n  defdir = C:\\VELORA \r\n", {"defdir=C:\\VELORA"}},
             StoredCase{"blanks inside quotes stay",
                        "[s]\ncaption = \"Velora  Setup\"\n",
                        {"caption=\"Velora  Setup\""}},
             StoredCase{"a comment in quotes still ends the line",
                        "[s]\nk=\"a;b\"\nx=1 ; note\n",
                        {"k=\"a", "x=1"}},
             StoredCase{
                 "blank and comment-only lines vanish", "[s]\n\n   \n; only\na\n\tb\n", {"a", "b"}},
             StoredCase{
                 "every line starts unquoted", "[s]\nk=\"open\nv = 2\n", {"k=\"open", "v=2"}},
             StoredCase{"the last line needs no line end", "[s]\nlast", {"last"}},
             StoredCase{"Ctrl-Z ends the text",
                        "[s]\na\n\x1A"
                        "b\n",
                        {"a"}},
             StoredCase{"a comment ends at a carriage return", "[s]\na;x\rb\n", {"ab"}},
         }) {
        load(c.text);
        EXPECT_EQ(lines("s"), c.lines) << c.what;
    }
}

TEST_F(SetupScriptTest, FindsSectionsInAnyCaseAndTreatsEmptyOnesAsMissing) {
    load("[DATA]\ndefdir=C:\\VELORA\n[empty]\n[datafiles]\nx\n[Disks]\n1=.,Disk1\n");
    EXPECT_EQ(value("data", "DEFDIR"), "C:\\VELORA");
    EXPECT_EQ(lines("DATAFILES"), std::vector<std::string>{"x"});
    EXPECT_EQ(ScriptSection("empty"), nullptr);
    // "dat" begins both "data" and "datafiles", so a lookup that compared only prefixes would find
    // one of them.
    EXPECT_EQ(ScriptSection("dat"), nullptr);
    EXPECT_EQ(ScriptSection("nosuch"), nullptr);
    EXPECT_EQ(ScriptLineCount("disks"), 1);
    EXPECT_EQ(ScriptLineCount("empty"), 0);
}

TEST_F(SetupScriptTest, KeyValuesDropQuotesUnlessTheyHoldSeparators) {
    // Quotes go when one pair encloses the whole value, even with a comma inside: "a,b" gives a,b.
    // In "a",b the pair covers just a part, so it stays. The first = ends the key, which leaves
    // x=y as the value of pair. defdirx stands before defdir to catch a match on the start of a
    // key.
    load(
        "[s]\nname = \"Velora Tools\"\nlist=\"a\",b\npair=x=y\nquoted=\"a,b\"\n"
        "defdirx=wrong\ndefdir=right\n");
    EXPECT_EQ(value("s", "name"), "Velora Tools");
    EXPECT_EQ(value("s", "list"), "\"a\",b");
    EXPECT_EQ(value("s", "pair"), "x=y");
    EXPECT_EQ(value("s", "quoted"), "a,b");
    EXPECT_EQ(value("s", "defdir"), "right");
    EXPECT_EQ(value("s", "missing"), "");
    EXPECT_EQ(value("nosuch", "name"), "");
}

TEST_F(SetupScriptTest, FieldsSplitAtCommasOutsideQuotes) {
    load("[s]\n1=.,\"Disk 1\"\nVelora,\"VELORA.EXE -x, -y\",VELLIB.DLL,3\nVelora Tools\na,,c\n");
    LPCSTR disk = ScriptSection("s");
    // The key and its = are no part of field 1, so 1=.,"Disk 1" starts with the dot. A line
    // without = starts with its first character.
    EXPECT_EQ(field(disk, 1), ".");
    EXPECT_EQ(field(disk, 2), "Disk 1");
    LPCSTR item = ScriptNextLine(disk);
    EXPECT_EQ(field(item, 1), "Velora");
    EXPECT_EQ(field(item, 2), "VELORA.EXE -x, -y");
    EXPECT_EQ(field(item, 3), "VELLIB.DLL");
    EXPECT_EQ(field(item, 4), "3");
    EXPECT_EQ(field(item, 5), "<absent>");
    LPCSTR group = ScriptNextLine(item);
    EXPECT_EQ(field(group, 1), "VeloraTools");  // blanks outside quotes went at load time
    EXPECT_EQ(field(group, 2), "<absent>");
    LPCSTR gaps = ScriptNextLine(group);
    // Two commas in a row enclose an empty field that exists, unlike field 5 of the item line
    // above.
    EXPECT_EQ(field(gaps, 2), "");
    EXPECT_EQ(field(gaps, 3), "c");
}

TEST_F(SetupScriptTest, DottedReferencesNameAKeyOfASection) {
    load("[dialog]\ncaption=\"Velora Setup\"\n[needed.space]\nminspace=1500000\n");
    char out[64];
    EXPECT_TRUE(ScriptDottedValue("dialog.caption", out, sizeof out));
    EXPECT_STREQ(out, "Velora Setup");
    // The last dot divides section from key, so "needed.space.minspace" is minspace in
    // [needed.space].
    EXPECT_TRUE(ScriptDottedValue("needed.space.minspace", out, sizeof out));
    EXPECT_STREQ(out, "1500000");
    // Ordinary sentences are refused, even one that ends in a dot, so a caller can tell a literal
    // text from a reference by the result.
    EXPECT_FALSE(ScriptDottedValue("Click Continue.", out, sizeof out));
    EXPECT_FALSE(ScriptDottedValue("no dot here", out, sizeof out));
}

TEST_F(SetupScriptTest, ValuesAreCutToTheBufferGiven) {
    load("[s]\nk=0123456789\n");
    // Five bytes hold four characters and the NUL, so 0123456789 is cut to 0123.
    char out[5];
    ScriptKeyValue("s", "k", out, sizeof out);
    EXPECT_STREQ(out, "0123");
    ScriptField(ScriptSection("s"), 1, out, sizeof out);
    EXPECT_STREQ(out, "0123");
}

// Each header line after the first gains an empty string in the block, so a script of short
// headers stores more bytes than it has.
TEST_F(SetupScriptTest, AScriptOfShortHeadersFitsItsBlock) {
    std::string headers;
    for (int i = 0; i < 2000; ++i) {
        // A bare bracket and a line feed make a header of two bytes with no name, 4000 bytes in
        // all; the section after them must still be found.
        headers += "[\n";
    }
    load(headers + "[s]\nlast\n");
    EXPECT_EQ(lines("s"), std::vector<std::string>{"last"});
}

TEST_F(SetupScriptTest, LoadsAFileFromADosPath) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ScriptLoad opens it. Binary mode keeps the CR LF pairs and the final Ctrl-Z as
    // written. The comment line of 3000 semicolons puts [x] far into the file.
    std::ofstream(drive_c() / "APPSETUP.INF", std::ios::binary)
        << "; Velora\r\n[data]\r\ndefdir = C:\\VELORA\r\n"
        << std::string(3000, ';') << "\r\n[x]\r\ny\r\n\x1A";
    ASSERT_TRUE(ScriptLoad("C:\\APPSETUP.INF"));
    EXPECT_EQ(value("data", "defdir"), "C:\\VELORA");
    EXPECT_EQ(lines("x"), std::vector<std::string>{"y"});
    EXPECT_FALSE(ScriptLoad("C:\\NOSUCH.INF"));
}

}  // namespace
