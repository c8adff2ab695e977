/*
 * Runs the command with different typed lines and checks its exit code, screen text and error
 * messages. The archives hold nothing but an end mark, so the results depend on the command line
 * and not on members. Screen text and errors pile up in the console over several runs, which is
 * why the looped tests remember the size before each run.
 */
#include <string>
#include <vector>

#include "unbundle_fixture.h"

namespace unbundle_testing {
namespace {

struct RefusedCase {
    const char* typed;
    const char* error;
};

class UnbundleCommandLineTest : public UnbundleTest {};

TEST_F(UnbundleCommandLineTest, VersionSwitchPrintsTheBannerAndEnds) {
    put_file("ARCHIVE.TAR", tar_end());
    for (const char* typed : {"unbundle /v", "unbundle /d /v archive.tar"}) {
        EXPECT_EQ(run(typed), 0) << typed;
    }
    // Compared whole over both runs, so the /d and the archive name of the second must add no
    // listing.
    EXPECT_EQ(console.transcript(), "{7}Version {4}1.1\n{7}Version {4}1.1\n");
    EXPECT_TRUE(console.progress() == (std::vector<std::string>{"end", "end"}))
        << "the archive is not opened";
}

TEST_F(UnbundleCommandLineTest, RefusesBadSwitchesArgumentsAndNames) {
    // ARCHIVE.ZIP exists, so its refusal comes from the extension and not from a missing file.
    put_file("ARCHIVE.ZIP", tar_end());
    const RefusedCase cases[] = {
        {"unbundle /x archive.tar", "Invalid switch"},
        {"unbundle /dq archive.tar", "Invalid switch"},
        {"unbundle \"archive.tar", "Invalid argument"},
        {"unbundle", "To many or few arguments"},
        {"unbundle one.tar two.tar", "To many or few arguments"},
        {"unbundle archive.zip", "Not a .TAR file"},
        {"unbundle arch.ive\\archive.zip", "Not a .TAR file"},
        {"unbundle missing.tar", "Path or file not found"},
        {"unbundle missing", "Path or file not found"},
    };
    for (const RefusedCase& c : cases) {
        size_t errors_before = console.errors().size();
        EXPECT_EQ(run(c.typed), 1) << c.typed;
        ASSERT_EQ(console.errors().size(), errors_before + 1) << c.typed;
        EXPECT_EQ(console.errors().back(), c.error) << c.typed;
    }
}

TEST_F(UnbundleCommandLineTest, ANameWithoutExtensionMeansTheTarArchive) {
    put_file("ARCHIVE.TAR", tar_end());
    // The folder has a dot of its own: a search for the extension over the whole path would find
    // ".IVE\BOX" and add no .TAR.
    put_file("ARCH.IVE/BOX.TAR", tar_end());
    const char* cases[][2] = {
        {"unbundle /d archive.", "C:\\ARCHIVE.TAR"},
        {"unbundle /d archive", "C:\\ARCHIVE.TAR"},
        {"unbundle -d Archive.Tar", "C:\\ARCHIVE.TAR"},
        {"unbundle /d arch.ive\\box", "C:\\ARCH.IVE\\BOX.TAR"},
    };
    for (const auto& c : cases) {
        size_t shown_before = console.transcript().size();
        EXPECT_EQ(run(c[0]), 0) << c[0];
        // Everything the run printed must match, with the archive's full upper-case path in the
        // heading and zero totals.
        EXPECT_EQ(console.transcript().substr(shown_before),
                  std::string("    {7}Directory of {2}") + c[1] +
                      "\n\n{8}     0 file(s)         0 bytes\n"
                      "     0 dir(s)\n")
            << c[0];
    }
}

}  // namespace
}  // namespace unbundle_testing
