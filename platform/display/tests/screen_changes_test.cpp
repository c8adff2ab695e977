/*
 * Drives ScreenChanges through repeated calls of take, each of which compares a surface with the
 * copy kept from the call before, returns the rectangles that differ and brings the copy up to
 * date. The first take in a test therefore mostly sets the starting point, and its result is
 * ignored. Rectangles are left, top, right, bottom, with right and bottom one past the last pixel.
 */
#include "display/screen_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "display/frame.h"

namespace platform::display {
namespace {

using Rects = std::vector<gdi::Rect>;

class ScreenChangesTest : public ::testing::Test {
  protected:
    gdi::Surface surface{8, 10, gdi::PixelFormat::Color256};
    gdi::HardwarePalette palette;
    ScreenChanges changes;
};

TEST_F(ScreenChangesTest, EverythingIsNewTheFirstTimeAndNothingWhenUnchanged) {
    EXPECT_EQ(changes.take(surface, palette), (Rects{{0, 0, 8, 10}}));
    EXPECT_EQ(changes.take(surface, palette), Rects{});
}

TEST_F(ScreenChangesTest, ARunOfChangedRowsSpansTheColumnsThatChangedInAnyOfThem) {
    changes.take(surface, palette);
    surface.set(2, 3, 5);
    surface.set(5, 4, 5);
    surface.set(3, 4, 6);
    surface.set(7, 7, 5);
    surface.set(0, 9, 5);
    // Rows 3 and 4 touch and merge: their changes lie in columns 2, 3 and 5, so the rectangle runs
    // from 2 to 6. Rows 7 and 9 stay apart because row 8 is unchanged.
    EXPECT_EQ(changes.take(surface, palette), (Rects{{2, 3, 6, 5}, {7, 7, 8, 8}, {0, 9, 1, 10}}));
    EXPECT_EQ(changes.take(surface, palette), Rects{});
}

TEST(ScreenChangesColumns, AWideRowSpansExactlyFromItsFirstToItsLastChangedPixel) {
    struct Case {
        std::vector<int32_t> changed;
        int32_t left;
        int32_t right;
    };
    // Rows are searched in blocks of pixels: changes at and around the blocks' edges.
    const Case cases[] = {{{0}, 0, 1},        {{69}, 69, 70}, {{15, 16}, 15, 17},
                          {{17, 50}, 17, 51}, {{31}, 31, 32}, {{32, 47}, 32, 48},
                          {{0, 69}, 0, 70},   {{53}, 53, 54}};
    for (const Case& each : cases) {
        // A fresh surface and copy for each case keep earlier changes out of the result. Only row
        // 1 is changed, so row 0 must stay outside the rectangle.
        gdi::Surface surface{70, 2, gdi::PixelFormat::Color256};
        gdi::HardwarePalette palette;
        ScreenChanges changes;
        changes.take(surface, palette);
        for (int32_t x : each.changed) {
            surface.set(x, 1, 3);
        }
        EXPECT_EQ(changes.take(surface, palette), (Rects{{each.left, 1, each.right, 2}}))
            << "first changed column " << each.changed.front();
    }
}

TEST_F(ScreenChangesTest, TheCopyHoldsWhatWasTaken) {
    changes.take(surface, palette);
    surface.set(1, 2, 7);
    surface.set(6, 2, 9);
    changes.take(surface, palette);
    for (int32_t y = 0; y < surface.height(); ++y) {
        // Every row is compared, not just row 2, since the copy must also keep the rows that no
        // rectangle covered.
        EXPECT_TRUE(std::ranges::equal(changes.row(y), surface.row(y))) << "row " << y;
    }
}

TEST_F(ScreenChangesTest, APixelSetBackToWhatWasShownIsNoChange) {
    changes.take(surface, palette);
    surface.set(1, 1, 9);
    surface.set(1, 1, 0);
    // What counts is the content at the time of take, not the writes in between.
    EXPECT_EQ(changes.take(surface, palette), Rects{});
}

TEST_F(ScreenChangesTest, APaletteChangeShowsEverythingInTheNewColours) {
    changes.take(surface, palette);
    // No pixel value differs, yet each may now stand for another colour, so the whole screen is
    // reported.
    palette.note_change();
    EXPECT_EQ(changes.take(surface, palette), (Rects{{0, 0, 8, 10}}));
    ASSERT_TRUE(changes.colors());
    EXPECT_EQ((*changes.colors())[0], value_colors(surface.format(), palette)[0]);
}

TEST_F(ScreenChangesTest, ATrueColourScreenHasNoColourTable) {
    gdi::Surface true_color{4, 4, gdi::PixelFormat::TrueColor};
    changes.take(true_color, palette);
    // True-colour pixels carry their colour themselves, so there is nothing to look up.
    EXPECT_FALSE(changes.colors());
}

TEST_F(ScreenChangesTest, AScreenOfAnotherSizeIsNewThroughout) {
    changes.take(surface, palette);
    gdi::Surface larger{8, 12, gdi::PixelFormat::Color256};
    // Only two rows were added, but a copy of another size cannot be compared, so all twelve rows
    // are reported.
    EXPECT_EQ(changes.take(larger, palette), (Rects{{0, 0, 8, 12}}));
}

}  // namespace
}  // namespace platform::display
