#include <gtest/gtest.h>

#include "display/screen_area.h"

namespace platform::display {
namespace {

TEST(ScreenAreaTest, TheScreenFillsTheLargestRectangleOfItsProportionsCentred) {
    struct Case {
        int window_width;
        int window_height;
        ScreenArea shown;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},        // the window of the screen's size
        {1280, 960, {0, 0, 1280, 960}},      // twice the size
        {1920, 1080, {240, 0, 1440, 1080}},  // a wider monitor: bars left and right
        {800, 800, {0, 100, 800, 600}},      // a taller one: bars above and below
        {801, 600, {0, 0, 800, 600}},        // a pixel over: the bar pixel is on the right
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fit_screen(640, 480, c.window_width, c.window_height), c.shown)
            << c.window_width << "x" << c.window_height;
    }
}

TEST(ScreenAreaTest, WindowPointsMapToTheScreenPixelUnderThem) {
    struct Case {
        ScreenArea area;
        int x;
        int y;
        POINT pixel;
    };
    const Case cases[] = {
        {{0, 0, 640, 480}, 639, 479, {639, 479}},
        {{0, 0, 1280, 960}, 3, 5, {1, 2}},             // twice the size
        {{240, 0, 1440, 1080}, 960, 540, {320, 240}},  // the middle of a wide monitor
        {{240, 0, 1440, 1080}, 10, 1079, {0, 479}},    // on the left bar: the edge
        {{240, 0, 1440, 1080}, 1900, 0, {639, 0}},     // on the right bar
    };
    for (const Case& c : cases) {
        POINT pixel = screen_point(c.area, 640, 480, c.x, c.y);
        EXPECT_EQ(pixel.x, c.pixel.x) << c.x << "," << c.y;
        EXPECT_EQ(pixel.y, c.pixel.y) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace platform::display
