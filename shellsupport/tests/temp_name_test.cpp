/*
 * Tests MAKETEMPNAME through the procedure address looked up by ordinal, as another program would
 * call it. The fixture supplies a loaded library in C:\SHELL, put() occupies names there, and
 * name_for() hands over a marked buffer so that each test can check both the text and the returned
 * length. Between them the tests cover the search for a free number, its exhaustion, percent signs
 * in the parts, and calls that yield no name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "vellib_fixture.h"

namespace vellib::testing {
namespace {

class TempNameTest : public VellibTest {
  protected:
    void SetUp() override {
        // The base must run first, because entry() looks the ordinal up in the library loaded
        // there.
        VellibTest::SetUp();
        make_ = entry<MAKETEMPNAMEPROC>(VELLIB_ORDINAL_MAKETEMPNAME);
        ASSERT_NE(make_, nullptr);
    }

    void put(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

    // The name MAKETEMPNAME gives for the library's own module, and its result.
    std::string name_for(HINSTANCE module, const char* prefix, const char* extension,
                         int16_t& result) {
        char name[144];
        // The question marks show whether the call wrote anything, and the terminator at the end
        // keeps the buffer readable as a string when it did not.
        std::fill(std::begin(name), std::end(name), '?');
        name[143] = '\0';
        result = make_(module, name, prefix, extension);
        return name;
    }

    MAKETEMPNAMEPROC make_ = nullptr;
};

TEST_F(TempNameTest, TheFirstFreeNumberInTheModulesDirectoryIsGiven) {
    int16_t result = 0;
    EXPECT_EQ(name_for(library(), "VS", "BMP", result), "C:\\SHELL\\VS000.BMP");
    // The result is the length without the terminator: 9 for "C:\SHELL\", 5 for "VS000" and 4 for
    // ".BMP" make 18.
    EXPECT_EQ(result, 18);
    put(shell_folder() / "VS000.BMP");
    // A lower-case file must count as taken too, so the next free number is 2.
    put(shell_folder() / "vs001.bmp");
    EXPECT_EQ(name_for(library(), "VS", "BMP", result), "C:\\SHELL\\VS002.BMP");
    EXPECT_EQ(result, 18);
    EXPECT_FALSE(std::filesystem::exists(shell_folder() / "VS002.BMP")) << "nothing is created";
    for (int n = 2; n < 8; ++n) {
        put(shell_folder() / ("VS00" + std::to_string(n) + ".BMP"));
    }
    EXPECT_EQ(name_for(library(), "VS", "BMP", result), "C:\\SHELL\\VS008.BMP")
        << "always three digits";
}

TEST_F(TempNameTest, WhenAllThousandNamesAreTakenTheResultIsZero) {
    char number[4];
    for (int n = 0; n < 1000; ++n) {
        std::snprintf(number, sizeof number, "%03d", n);
        put(shell_folder() / (std::string("T") + number + ".TMP"));
    }
    int16_t result = 1;
    // The last name tried stays in the buffer, so only the zero result tells the caller that it is
    // taken.
    EXPECT_EQ(name_for(library(), "T", "TMP", result), "C:\\SHELL\\T999.TMP");
    EXPECT_EQ(result, 0);
}

TEST_F(TempNameTest, APercentSignIsOnlyACharacterOfTheName) {
    std::filesystem::create_directories(drive_c() / "100%D");
    std::filesystem::copy_file(shell_folder() / "VELLIB.DLL", drive_c() / "100%D" / "VELLIB.DLL");
    HINSTANCE other = LoadLibrary("C:\\100%D\\VELLIB.DLL");
    ASSERT_GE(other.value(), 32);
    auto make = reinterpret_cast<MAKETEMPNAMEPROC>(
        GetProcAddress(other, MAKEINTRESOURCE(VELLIB_ORDINAL_MAKETEMPNAME)));
    char name[144] = "";
    EXPECT_EQ(make(other, name, "%s", "%d"), 17);
    EXPECT_STREQ(name, "C:\\100%D\\%s000.%d");
    FreeLibrary(other);
}

TEST_F(TempNameTest, NoNameForAnUnknownModuleOrANameTooLong) {
    int16_t result = 1;
    std::string untouched(143, '?');
    EXPECT_EQ(name_for(HINSTANCE(0x5555), "VS", "BMP", result), untouched);
    EXPECT_EQ(result, 0);
    std::string long_prefix(130, 'P');
    // 9 characters of directory, 130 of prefix, 3 digits and ".BMP" make 146, more than the 143
    // that fit before the terminator.
    EXPECT_EQ(name_for(library(), long_prefix.c_str(), "BMP", result), untouched);
    EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace vellib::testing
