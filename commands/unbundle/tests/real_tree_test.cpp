// An archive of a real tree of this machine, made by the system's tar at test time, extracted to
// its end: the C++ library headers, whose names hold "+" and other characters that DOS names
// cannot, fold together in 8.3 form, and nest deeper than DOS folders may. A slow test: about a
// second (two under the sanitizers) for some 800 members and 13 MB.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "unbundle_fixture.h"

namespace unbundle_testing {
namespace {

namespace fs = std::filesystem;

const fs::path HEADER_ROOT = "/usr/include";

// The first version folder of the C++ headers ("c++/12"), relative to HEADER_ROOT; empty when the
// machine has none.
fs::path cxx_header_tree() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(HEADER_ROOT / "c++", error)) {
        if (entry.is_directory() && !entry.is_symlink()) {
            return entry.path().lexically_relative(HEADER_ROOT);
        }
    }
    return {};
}

std::string host_file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class UnbundleRealTreeTest : public UnbundleTest {};

TEST_F(UnbundleRealTreeTest, ExtractsTheCxxHeadersToTheEnd) {
    fs::path tree = cxx_header_tree();
    if (tree.empty() || std::system("tar --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no C++ headers or no tar on this machine";
    }
    work_in("OUT");
    // The folder c++ itself, then the version folder with everything below it.
    std::string command = "tar -cf '" + (drive_c() / "OUT/CXX.TAR").string() + "' -C '" +
                          HEADER_ROOT.string() + "' --no-recursion c++ --recursion '" +
                          tree.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int regular_files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(HEADER_ROOT / tree)) {
        regular_files += entry.is_regular_file() ? 1 : 0;
    }
    // Names that fold together in 8.3 form ask once; A replaces the later ones without asking.
    console.keys = {'a'};

    run("unbundle cxx.tar");

    int skipped = 0;
    for (const std::string& error : console.errors()) {
        EXPECT_EQ(error.rfind("Member skipped, its path is too long: c++/", 0), 0) << error;
        ++skipped;
    }
    std::string unpacked = std::to_string(regular_files - skipped) + " {7}file(s) unpacked in";
    const std::string& shown = console.transcript();
    EXPECT_NE(shown.find(unpacked), std::string::npos)
        << unpacked << "\nends:\n"
        << shown.substr(shown.size() > 2000 ? shown.size() - 2000 : 0);
    std::string version = tree.filename().string();
    EXPECT_EQ(file_text("OUT/C__/" + version + "/ALGORITH"),
              host_file_text(HEADER_ROOT / tree / "algorithm"));
    EXPECT_EQ(file_text("OUT/C__/" + version + "/BITS/STL_VECT.H"),
              host_file_text(HEADER_ROOT / tree / "bits/stl_vector.h"));
}

}  // namespace
}  // namespace unbundle_testing
