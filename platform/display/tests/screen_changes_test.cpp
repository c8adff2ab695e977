#include "display/screen_changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::display {
namespace {

using Spans = std::vector<RowSpan>;

class ScreenChangesTest : public ::testing::Test {
  protected:
    gdi::Surface surface{8, 10, gdi::PixelFormat::Color256};
    gdi::HardwarePalette palette;
    ScreenChanges changes;
};

TEST_F(ScreenChangesTest, EverythingIsNewTheFirstTimeAndNothingWhenUnchanged) {
    EXPECT_EQ(changes.take(surface, palette), (Spans{{0, 10}}));
    EXPECT_EQ(changes.take(surface, palette), Spans{});
}

TEST_F(ScreenChangesTest, ChangedRowsComeAsRunsTopFirst) {
    changes.take(surface, palette);
    surface.set(0, 3, 5);
    surface.set(7, 4, 5);
    surface.set(2, 7, 5);
    surface.set(7, 9, 5);
    EXPECT_EQ(changes.take(surface, palette), (Spans{{3, 2}, {7, 1}, {9, 1}}));
    EXPECT_EQ(changes.take(surface, palette), Spans{});
}

TEST_F(ScreenChangesTest, APixelSetBackToWhatWasShownIsNoChange) {
    changes.take(surface, palette);
    surface.set(1, 1, 9);
    surface.set(1, 1, 0);
    EXPECT_EQ(changes.take(surface, palette), Spans{});
}

TEST_F(ScreenChangesTest, APaletteChangeShowsEveryRowAgain) {
    changes.take(surface, palette);
    palette.note_change();
    EXPECT_EQ(changes.take(surface, palette), (Spans{{0, 10}}));
}

TEST_F(ScreenChangesTest, AScreenOfAnotherSizeIsNewThroughout) {
    changes.take(surface, palette);
    gdi::Surface larger{8, 12, gdi::PixelFormat::Color256};
    EXPECT_EQ(changes.take(larger, palette), (Spans{{0, 12}}));
}

}  // namespace
}  // namespace platform::display
