/*
 * Checks the rectangle functions as plain arithmetic, without a session or a window. Intersection
 * and union run over tables of rectangle pairs that share one case type; the remaining tests cover
 * point containment, emptiness, moving, growing and copying. Failing checks mostly print the
 * rectangle through the stream operator defined first.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "win16.h"

// Stands outside the unnamed namespace so that gtest's message templates can find it through the
// argument's type.
std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
}

namespace {

// Takes references so that braced rectangles can be passed, which EqualRect's pointers would not
// allow.
bool same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

// `result` is the function's return value and `expected` the rectangle it must write, also when it
// returns FALSE.
struct PairCase {
    RECT a, b;
    BOOL result;
    RECT expected;
};

class IntersectRectTest : public ::testing::TestWithParam<PairCase> {};

// Right and bottom lie outside a rectangle, so rectangles that touch share nothing and one
// column of overlap is one pixel wide.
TEST_P(IntersectRectTest, KeepsThePixelsBothHold) {
    const PairCase& c = GetParam();
    // Starts with values no case expects, so a function that leaves its output untouched fails,
    // even where the answer is the zero rectangle.
    RECT result{-1, -1, -1, -1};
    EXPECT_EQ(IntersectRect(&result, &c.a, &c.b), c.result);
    EXPECT_TRUE(same(result, c.expected)) << result;
    // The order of the two operands must not matter.
    RECT swapped{-1, -1, -1, -1};
    EXPECT_EQ(IntersectRect(&swapped, &c.b, &c.a), c.result);
    EXPECT_TRUE(same(swapped, c.expected)) << swapped;
}

// The result takes the larger left and top and the smaller right and bottom. For the one-column
// case, left is max(0, 9) = 9 and right is min(10, 20) = 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntersectRectTest,
    ::testing::Values(PairCase{{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}},
                      PairCase{{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}},  // touching
                      PairCase{{0, 0, 10, 10}, {0, 10, 10, 20}, FALSE, {0, 0, 0, 0}},
                      PairCase{{0, 0, 10, 10}, {9, 0, 20, 10}, TRUE, {9, 0, 10, 10}},  // a column
                      PairCase{{0, 0, 10, 10}, {2, 2, 4, 4}, TRUE, {2, 2, 4, 4}},      // inside
                      PairCase{{0, 0, 0, 0}, {0, 0, 10, 10}, FALSE, {0, 0, 0, 0}},     // empty
                      PairCase{
                          {-20, -20, -10, -10}, {-15, -12, 5, 5}, TRUE, {-15, -12, -10, -10}}));

class UnionRectTest : public ::testing::TestWithParam<PairCase> {};

// An empty rectangle adds nothing to the other.
TEST_P(UnionRectTest, SpansBoth) {
    const PairCase& c = GetParam();
    RECT result{-1, -1, -1, -1};
    EXPECT_EQ(UnionRect(&result, &c.a, &c.b), c.result);
    EXPECT_TRUE(same(result, c.expected)) << result;
}

// In the second case 50..50 has no width, so the union stays at 10,10 instead of stretching to
// 50,60. In the last, 9..1 is inverted and counts as empty too, so nothing is left to span.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnionRectTest,
    ::testing::Values(PairCase{{0, 0, 10, 10}, {20, 5, 30, 25}, TRUE, {0, 0, 30, 25}},
                      PairCase{{0, 0, 10, 10}, {50, 50, 50, 60}, TRUE, {0, 0, 10, 10}},
                      PairCase{{40, 40, 40, 60}, {3, 4, 5, 6}, TRUE, {3, 4, 5, 6}},
                      PairCase{{5, 5, 5, 5}, {9, 9, 1, 1}, FALSE, {0, 0, 0, 0}}));

TEST(RectangleTest, PointsOnTheRightAndBottomEdgesAreOutside) {
    RECT r;
    SetRect(&r, 10, 20, 30, 40);
    EXPECT_TRUE(PtInRect(&r, POINT{10, 20}));
    // With edges at 30 and 40, 29,39 is the last point inside.
    EXPECT_TRUE(PtInRect(&r, POINT{29, 39}));
    EXPECT_FALSE(PtInRect(&r, POINT{30, 25}));
    EXPECT_FALSE(PtInRect(&r, POINT{15, 40}));
    EXPECT_FALSE(PtInRect(&r, POINT{9, 25}));
    EXPECT_FALSE(PtInRect(&r, POINT{15, 19}));
}

TEST(RectangleTest, EmptyWhenItHoldsNoPixel) {
    // No width, no height, then right before left and bottom before top.
    const RECT cases[] = {{0, 0, 0, 5}, {0, 0, 5, 0}, {5, 5, 4, 9}, {5, 9, 9, 5}};
    for (const RECT& r : cases) {
        EXPECT_TRUE(IsRectEmpty(&r)) << r;
    }
    RECT one{3, 3, 4, 4};
    EXPECT_FALSE(IsRectEmpty(&one));
}

TEST(RectangleTest, MovesGrowsAndCopies) {
    RECT r;
    SetRect(&r, 10, 20, 30, 40);
    OffsetRect(&r, -15, 5);
    EXPECT_TRUE(same(r, {-5, 25, 15, 45})) << r;
    // Each side moves outwards by the amount, and a negative amount shrinks: left -5 - 2 = -7,
    // right 15 + 2 = 17, top 25 + 3 = 28, bottom 45 - 3 = 42.
    InflateRect(&r, 2, -3);
    EXPECT_TRUE(same(r, {-7, 28, 17, 42})) << r;
    RECT copy;
    CopyRect(&copy, &r);
    EXPECT_TRUE(EqualRect(&copy, &r));
    copy.bottom = 43;
    EXPECT_FALSE(EqualRect(&copy, &r));
    SetRectEmpty(&copy);
    EXPECT_TRUE(same(copy, {0, 0, 0, 0}));
}

}  // namespace
