#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/headless_display.h"
#include "display/png_file.h"
#include "gdi/core/display_config.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using Offset = std::pair<int, int>;

// The screen as the module's last frame left it, read pixel by pixel while its window was up.
struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // rows top first
    platform::display::Frame frame;

    static ScreenPicture take() {
        ScreenPicture picture{
            GetSystemMetrics(SM_CXSCREEN),
            GetSystemMetrics(SM_CYSCREEN),
            {},
            platform::Session::current().service<platform::display::HeadlessDisplay>().present()};
        HDC screen = GetDC(HWND());
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                picture.pixels.push_back(GetPixel(screen, x, y));
            }
        }
        ReleaseDC(HWND(), screen);
        return picture;
    }

    // As GetPixel answers: nothing outside the screen.
    COLORREF at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return CLR_INVALID;
        }
        return pixels[size_t(y) * size_t(width) + size_t(x)];
    }
};

// What a drawing run of TICKTOCK.SAV showed: where each frame put the clock image, how often it
// called back, the last picture, and what its task still owned at the end.
struct ClockRun {
    std::vector<Offset> image_positions;  // top-left corner of each frame's copy to the screen
    Offset image_size{0, 0};
    uint32_t calls = 0;
    std::vector<platform::Leak> leaks;
};

// Runs TICKTOCK through the host's drawing run in the host's task, on the virtual clock (every
// tick read is a millisecond, so a frame's pacing takes 50 of them) from a set local time. The
// screen is read while the module's window is still up (closing it repaints the desktop); the
// screen helpers answer from that picture of the last run.
class ClockRunTest : public velora_host::testing::SaverRunTest {
  protected:
    ClockRunTest() : SaverRunTest("TICKTOCK.SAV") {}

    // Only the hands: no face, no marks.
    void show_hands_only() {
        set("Clock face", "n");
        set("Clock minute marks", "n");
        set("Clock hour marks", "n");
    }

    ClockRun run(uint32_t frames, const platform::LocalTime& at, uint32_t seed = 1) {
        session();
        run_ = ClockRun();
        // The first call comes before any frame; call n + 1 after frame n.
        velora_host::testing::SaverRunRecord ran =
            run_module({.seed = seed,
                        .stop_at_call = frames + 1,
                        .read_quantum = 1,
                        .local_time = at,
                        .at_call = [this](uint32_t) { note_frame(); },
                        .at_end = [this] { last_picture_ = ScreenPicture::take(); }});
        run_.calls = ran.calls;
        run_.leaks = ran.leaks;
        return std::move(run_);
    }

    static platform::LocalTime time_of_day(int hour, int minute, int second = 0) {
        platform::LocalTime at;
        at.hour = hour;
        at.minute = minute;
        at.second = second;
        return at;
    }

    COLORREF screen_pixel(int x, int y) const { return last_picture_.at(x, y); }

    int screen_pixels_of(COLORREF color) const {
        return int(std::ranges::count(last_picture_.pixels, color));
    }

    // The pixel of `color` farthest from the centre within the clock's image: the tip of a hand.
    Offset farthest_pixel_of(COLORREF color, Offset centre) const;

    const platform::display::Frame& last_frame() const { return last_picture_.frame; }

  private:
    void note_frame() {
        for (const platform::gdi::JournalEntry& entry : journal().entries()) {
            if (entry.call == "BitBlt" && entry.target == "screen") {
                run_.image_positions.emplace_back(entry.args[0], entry.args[1]);
                run_.image_size = {entry.args[2], entry.args[3]};
            }
        }
    }

    ClockRun run_;
    ScreenPicture last_picture_;
};

// The default clock, 150 pixels wide in an image of 154: its centre, as the last frame left it on
// the screen.
constexpr int default_image_size = 154;

Offset centre_of_last_frame(const ClockRun& shown) {
    const Offset& corner = shown.image_positions.back();
    return {corner.first + default_image_size / 2, corner.second + default_image_size / 2};
}

Offset ClockRunTest::farthest_pixel_of(COLORREF color, Offset centre) const {
    Offset tip{0, 0};
    int best = -1;
    for (int dy = -default_image_size / 2; dy <= default_image_size / 2; ++dy) {
        for (int dx = -default_image_size / 2; dx <= default_image_size / 2; ++dx) {
            if (screen_pixel(centre.first + dx, centre.second + dy) == color &&
                dx * dx + dy * dy > best) {
                best = dx * dx + dy * dy;
                tip = {dx, dy};
            }
        }
    }
    return tip;
}

// Where a hand of `length` dial units (the dial's radius is 100) points at `turn` of a full turn
// clockwise from 12, in pixels of the default clock (the dial spans 154 of 206 units' width).
Offset tip_at(double length, double turn) {
    double pixels = length * default_image_size / 206.0;
    double angle = 2 * std::numbers::pi * turn;
    return {int(std::lround(pixels * std::sin(angle))),
            int(std::lround(-pixels * std::cos(angle)))};
}

constexpr COLORREF hour_hand = RGB(255, 0, 255);
constexpr COLORREF minute_hand = RGB(128, 0, 128);
constexpr COLORREF inverted_black = RGB(255, 255, 255);
constexpr COLORREF face = RGB(0, 255, 255);
constexpr COLORREF mark = RGB(0, 128, 128);

void expect_near(Offset actual, Offset expected, const char* what) {
    EXPECT_NEAR(actual.first, expected.first, 2) << what;
    EXPECT_NEAR(actual.second, expected.second, 2) << what;
}

struct HandCase {
    int hour;
    int minute;
    int second;
};

class ClockHandTest : public ClockRunTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(ClockHandTest, PointsTheHourAndMinuteHandsAtTheTimeOfDay) {
    const HandCase& c = GetParam();
    show_hands_only();
    set("Clock second hand", "n");
    ClockRun shown = run(1, time_of_day(c.hour, c.minute, c.second));
    ASSERT_EQ(shown.image_positions.size(), 1u);
    Offset centre = centre_of_last_frame(shown);
    double hour_turn = ((c.hour % 12) * 60 + c.minute) / 720.0;
    expect_near(farthest_pixel_of(hour_hand, centre), tip_at(60, hour_turn), "hour hand");
    expect_near(farthest_pixel_of(minute_hand, centre), tip_at(80, c.minute / 60.0), "minute hand");
}

TEST_P(ClockHandTest, PointsTheSecondHandAtTheSecond) {
    const HandCase& c = GetParam();
    show_hands_only();
    ClockRun shown = run(1, time_of_day(c.hour, c.minute, c.second));
    // Over black, inverting shows white.
    expect_near(farthest_pixel_of(inverted_black, centre_of_last_frame(shown)),
                tip_at(85, c.second / 60.0), "second hand");
}

// Hours 12 to 23 turn the hour hand as hours 0 to 11 do.
INSTANTIATE_TEST_SUITE_P(Times, ClockHandTest,
                         ::testing::Values(HandCase{3, 0, 0}, HandCase{6, 30, 0},
                                           HandCase{15, 0, 0}, HandCase{18, 30, 45},
                                           HandCase{9, 41, 20}),
                         [](const auto& time) {
                             return "At" + std::to_string(time.param.hour) + "h" +
                                    std::to_string(time.param.minute) + "m" +
                                    std::to_string(time.param.second);
                         });

TEST_F(ClockRunTest, RestoresTheFaceUnderTheSecondHandWhenTheSecondHasPassed) {
    // At 3:20:00 the second hand alone points up; 40 pixels up lies on the face under it.
    ClockRun first = run(1, time_of_day(3, 20));
    Offset centre = centre_of_last_frame(first);
    EXPECT_NE(screen_pixel(centre.first, centre.second - 40), face);
    ClockRun later = run(70, time_of_day(3, 20));
    centre = centre_of_last_frame(later);
    EXPECT_EQ(screen_pixel(centre.first, centre.second - 40), face);
    EXPECT_EQ(screen_pixels_of(inverted_black), 0) << "black under the hand is outside the face";
}

TEST_F(ClockRunTest, NeverShowsAHiddenSecondHandButStillMovesTheMinuteHand) {
    show_hands_only();
    set("Clock second hand", "n");
    // 3:00:58 to past 3:01:00 in 60 frames of 50 milliseconds.
    ClockRun shown = run(60, time_of_day(3, 0, 58));
    EXPECT_EQ(screen_pixels_of(inverted_black), 0);
    Offset centre = centre_of_last_frame(shown);
    expect_near(farthest_pixel_of(minute_hand, centre), tip_at(80, 1 / 60.0), "minute hand");
}

struct MarkCase {
    const char* hour_marks;
    const char* minute_marks;
    int mark_pixels;
};

class ClockMarkTest : public ClockRunTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ClockMarkTest, DrawsADotForEveryMinuteThatHasNoHourMark) {
    set("Clock face", "n");
    set("Clock hour marks", GetParam().hour_marks);
    set("Clock minute marks", GetParam().minute_marks);
    run(1, time_of_day(3, 0));
    EXPECT_EQ(screen_pixels_of(mark), GetParam().mark_pixels);
}

INSTANTIATE_TEST_SUITE_P(Marks, ClockMarkTest,
                         ::testing::Values(MarkCase{"n", "y", 60}, MarkCase{"n", "n", 0}));

TEST_F(ClockRunTest, BouncesOffTheEdgesOnePixelAtATime) {
    // A screen only a little wider than the clock makes it bounce often left and right.
    use_screen({.width = 170, .height = 200});
    ClockRun shown = run(600, time_of_day(3, 0), 7);
    ASSERT_EQ(shown.image_positions.size(), 600u);
    int x_turns = 0;
    int y_turns = 0;
    int last_dx = 0;
    int last_dy = 0;
    for (size_t i = 1; i < shown.image_positions.size(); ++i) {
        auto [x, y] = shown.image_positions[i];
        auto [px, py] = shown.image_positions[i - 1];
        ASSERT_LE(std::abs(x - px), 1) << "frame " << i;
        ASSERT_LE(std::abs(y - py), 1) << "frame " << i;
        // The border of two pixels keeps the clock itself on the screen.
        ASSERT_GE(x, -2);
        ASSERT_LE(x + default_image_size, 170 + 2);
        ASSERT_GE(y, -2);
        ASSERT_LE(y + default_image_size, 200 + 2);
        int dx = x - px;
        int dy = y - py;
        if (dx != 0 && last_dx != 0 && dx != last_dx) {
            ++x_turns;
            EXPECT_TRUE(px <= -1 || px + default_image_size >= 170 + 1) << "turned at x " << px;
        }
        if (dy != 0 && last_dy != 0 && dy != last_dy) {
            ++y_turns;
            EXPECT_TRUE(py <= -1 || py + default_image_size >= 200 + 1) << "turned at y " << py;
        }
        last_dx = dx != 0 ? dx : last_dx;
        last_dy = dy != 0 ? dy : last_dy;
    }
    EXPECT_GE(x_turns, 2);
    EXPECT_GE(y_turns, 2);
    EXPECT_TRUE(shown.leaks.empty());
}

TEST_F(ClockRunTest, MakesTheClockTallerWhereTheInchHasMorePixelsDown) {
    use_screen({.width = 640, .height = 480, .logpixels_x = 96, .logpixels_y = 144});
    ClockRun shown = run(1, time_of_day(3, 0));
    EXPECT_EQ(shown.image_size, Offset(154, 229));
}

// A size only a hand-edited WIN.INI can hold: the run goes on at the clock's pace and releases
// everything, showing nothing where there is no clock to draw.
struct SizeCase {
    const char* size;
    bool shows_clock;
};

class ClockSizeTest : public ClockRunTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ClockSizeTest, RunsWithoutAClockItCannotDraw) {
    set("Clock size", GetParam().size);
    ClockRun shown = run(5, time_of_day(3, 0));
    EXPECT_EQ(shown.calls, 6u);
    EXPECT_EQ(screen_pixels_of(RGB(0, 0, 0)) < 640 * 480, GetParam().shows_clock);
    for (const platform::Leak& leak : shown.leaks) {
        ADD_FAILURE() << leak.kind << ": " << leak.description;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClockSizeTest,
                         ::testing::Values(SizeCase{"0", false}, SizeCase{"-5", false},
                                           SizeCase{"32767", false}, SizeCase{"1", true},
                                           SizeCase{"1000", true}),
                         [](const auto& size) {
                             std::string name = size.param.size;
                             return name[0] == '-' ? "Minus" + name.substr(1) : "Size" + name;
                         });

TEST_F(ClockRunTest, WritesAFrameAsAPicture) {
    ClockRun shown = run(3, time_of_day(10, 10, 30));
    ASSERT_EQ(shown.image_positions.size(), 3u);
    std::optional<std::string> error = platform::display::write_png(
        last_frame(), std::filesystem::path(TICKTOCK_PICTURE_DIR) / "ticktock.png");
    EXPECT_FALSE(error) << *error;
    EXPECT_GT(
        std::filesystem::file_size(std::filesystem::path(TICKTOCK_PICTURE_DIR) / "ticktock.png"),
        0u);
}

}  // namespace
