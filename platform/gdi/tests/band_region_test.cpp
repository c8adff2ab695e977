// What is left of a rectangle once others are taken out: the spans of a row, and whether the
// remainder is still a plain rectangle.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "gdi/raster/band_region.h"

namespace platform::gdi {
namespace {

// One remainder: the holes are subtracted in the order given, then a single row and the shape of
// the whole region are compared with the expected values.
struct BandCase {
    const char* name;
    std::vector<Rect> holes;  // taken out of 0..100 × 0..100
    int32_t y;
    // Compared exactly, so the order from left to right and the split into runs matter as well as
    // the pixels covered.
    std::vector<Span> spans;  // of row y
    // Stays true when a hole cuts off a whole side, and also when nothing is left.
    bool rectangular;
    Rect bounds;
};

class BandRegionTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandRegionTest, KeepsWhatNoHoleCovers) {
    const BandCase& band = GetParam();
    BandRegion region(Rect{0, 0, 100, 100});
    for (const Rect& hole : band.holes) {
        region.subtract(hole);
    }
    std::span<const Span> row = region.row(band.y);
    // std::span has no equality operator, so the row is copied into a vector first.
    EXPECT_EQ(std::vector<Span>(row.begin(), row.end()), band.spans);
    EXPECT_EQ(region.rectangular(), band.rectangular);
    EXPECT_EQ(region.bounds(), band.bounds);
    // contains() has to agree with row() at both ends of a run. span.right is the first pixel past
    // it, where a hole or the outside begins. A fully covered row has no spans and skips this
    // loop.
    for (const Span& span : band.spans) {
        EXPECT_TRUE(region.contains(span.left, band.y));
        EXPECT_TRUE(region.contains(span.right - 1, band.y));
        EXPECT_FALSE(region.contains(span.right, band.y));
    }
}

// In OverlappingHoles, row 40 crosses both holes, 10..50 and 30..70, which together leave {0, 10}
// and {70, 100}. The last argument turns the case name into the test name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Holes, BandRegionTest,
    ::testing::Values(
        BandCase{"NoHole", {}, 50, {{0, 100}}, true, {0, 0, 100, 100}},
        BandCase{"HoleOutside", {{200, 0, 300, 50}}, 10, {{0, 100}}, true, {0, 0, 100, 100}},
        BandCase{"HoleInTheMiddle",
                 {{40, 40, 60, 60}},
                 50,
                 {{0, 40}, {60, 100}},
                 false,
                 {0, 0, 100, 100}},
        BandCase{
            "RowAboveTheHoleIsWhole", {{40, 40, 60, 60}}, 39, {{0, 100}}, false, {0, 0, 100, 100}},
        BandCase{
            "RowBelowTheHoleIsWhole", {{40, 40, 60, 60}}, 60, {{0, 100}}, false, {0, 0, 100, 100}},
        BandCase{"FullWidthTopLeavesARectangle",
                 {{-10, -10, 110, 30}},
                 50,
                 {{0, 100}},
                 true,
                 {0, 30, 100, 100}},
        BandCase{
            "RightSideLeavesARectangle", {{70, -5, 120, 105}}, 0, {{0, 70}}, true, {0, 0, 70, 100}},
        BandCase{"TwoHolesInOneRow",
                 {{10, 0, 20, 100}, {50, 20, 60, 80}},
                 50,
                 {{0, 10}, {20, 50}, {60, 100}},
                 false,
                 {0, 0, 100, 100}},
        BandCase{"OverlappingHoles",
                 {{10, 10, 50, 50}, {30, 30, 70, 70}},
                 40,
                 {{0, 10}, {70, 100}},
                 false,
                 {0, 0, 100, 100}},
        BandCase{"CoveredWhole", {{0, 0, 50, 100}, {50, 0, 100, 100}}, 50, {}, true, {}}),
    [](const ::testing::TestParamInfo<BandCase>& band) { return std::string(band.param.name); });

}  // namespace
}  // namespace platform::gdi
