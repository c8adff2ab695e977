#include <fstream>
#include <string>

#include "samefile_fixture.h"

namespace samefile_testing {
namespace {

// More files than a 16-bit count holds: 256 folders of 256 distinct files, and one pair of
// copies walked last. The totals count every file, and the pair is still found.
TEST_F(SamefileTest, CountsMoreFilesThanSixteenBitsHoldAndStillFindsTheirDuplicates) {
    for (int folder = 0; folder < 256; ++folder) {
        std::filesystem::path directory = drive_c() / ("D" + std::to_string(folder));
        std::filesystem::create_directories(directory);
        for (int file = 0; file < 256; ++file) {
            std::ofstream(directory / ("F" + std::to_string(folder * 256 + file) + ".DAT"));
        }
    }
    put_file("D98/ZZ.TXT", "copy");
    put_file("D99/ZZ.TXT", "copy");
    EXPECT_EQ(run("samefile"), 0);
    EXPECT_EQ(listing(),
              "{7}ZZ.TXT        {4}        4\n    {2}C:\\D98\n    {2}C:\\D99\n"
              "{8}65,538 file(s)         1 duplicate file(s)\n   257 dir(s)  \n");
}

// Twelve nested folders with a file in each. DOS reaches directories up to 64 characters deep
// (seven levels here); the eighth still fits the search pattern but cannot be searched, and
// deeper ones do not fit the pattern at all and are left out.
TEST_F(SamefileTest, FoldersDeeperThanADosPathReachesAreWalkedSafely) {
    std::string folder;
    for (int level = 0; level < 12; ++level) {
        put_file(folder + "NOTE.TXT", "n");
        folder += "DIRNAME1/";
    }
    EXPECT_EQ(run("samefile"), 0);
    EXPECT_NE(listing().find("{8}     8 file(s)         1 duplicate file(s)\n     9 dir(s)  \n"),
              std::string::npos)
        << listing();
}

}  // namespace
}  // namespace samefile_testing
