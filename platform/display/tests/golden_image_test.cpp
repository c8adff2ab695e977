/*
 * Checks the comparison of frames and, on top of it, the comparison of a frame with a stored PNG.
 * Both answer with nothing when the images agree and with a description when they differ, so
 * EXPECT_FALSE here means a match.
 */
#include "display/golden_image.h"

#include "display/png_file.h"
#include "testing/session_fixture.h"

namespace platform::display {
namespace {

Frame solid(int32_t width, int32_t height, gdi::Rgb color) {
    return {width, height, std::vector<gdi::Rgb>(size_t(width * height), color)};
}

TEST(GoldenImageTest, FrameDifferenceNamesSizeOrTheFirstDifferingPixel) {
    Frame grey = solid(3, 2, {128, 128, 128});
    EXPECT_FALSE(frame_difference(grey, grey));
    // Both frames hold six pixels, so only comparing width and height can tell them apart.
    EXPECT_EQ(frame_difference(grey, solid(2, 3, {128, 128, 128})), "size 2 x 3, expected 3 x 2");
    Frame changed = grey;
    // With rows of three pixels, index 4 is (1, 1) and index 5 is (2, 1); the message names the
    // earlier one.
    changed.pixels[4] = {255, 0, 0};
    changed.pixels[5] = {0, 0, 0};
    EXPECT_EQ(frame_difference(grey, changed),
              "2 pixels differ, first at (1, 1): (255, 0, 0), expected (128, 128, 128)");
}

TEST(GoldenImageTest, AMismatchLeavesTheActualFrameBesideTheGoldenFile) {
    platform::testing::TempFolder folder;
    std::filesystem::path golden = folder.path() / "card.png";
    ASSERT_FALSE(write_png(solid(2, 2, {0, 0, 255}), golden));
    EXPECT_FALSE(match_golden_png(solid(2, 2, {0, 0, 255}), golden));
    std::optional<std::string> problem = match_golden_png(solid(2, 2, {0, 255, 0}), golden);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("4 pixels differ"), std::string::npos) << *problem;
    std::optional<Frame> written = read_png(folder.path() / "card.actual.png");
    ASSERT_TRUE(written);
    EXPECT_FALSE(frame_difference(solid(2, 2, {0, 255, 0}), *written));
    // A golden file that does not exist counts as a problem, not as a match.
    EXPECT_TRUE(match_golden_png(solid(1, 1, {0, 0, 0}), folder.path() / "missing.png"));
}

}  // namespace
}  // namespace platform::display
