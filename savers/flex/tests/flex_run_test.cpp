#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saver_random.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using platform::gdi::JournalEntry;
using velora_host::testing::expect_no_leaks;
using velora_host::testing::SaverRunRecord;

class FlexRunTest : public velora_host::testing::SaverRunTest {
  protected:
    FlexRunTest() : SaverRunTest("FLEX.SAV") { set("Flex Speed", "100"); }

    // `frames` frames on the default 640 x 480 screen, no waiting between them.
    SaverRunRecord flex(uint32_t frames, uint32_t seed = 1) {
        return run_module({.seed = seed, .stop_at_call = frames + 1, .keep_journal = true});
    }

    static std::vector<std::string> names(const std::vector<JournalEntry>& journal) {
        std::vector<std::string> out;
        for (const JournalEntry& entry : journal) {
            if (entry.call == "LineTo" || entry.call == "Ellipse") {
                out.push_back(entry.call);
            }
        }
        return out;
    }
};

// The seed gives the shape, the colour, then point 0's and point 1's speeds and places; the
// first frame moves both points one step and draws between them.
TEST_F(FlexRunTest, DrawsTheSeededShapeBetweenTheTwoMovingPoints) {
    uint32_t seed = 1;
    for (;; ++seed) {  // one whose shape is a plain line
        SaverSeed(seed);
        if (SaverRandomBelow(10) == 0) {
            break;
        }
    }
    SaverRunRecord run = flex(1, seed);
    SaverSeed(seed);
    SaverRandomBelow(10);
    int colour = SaverRandomBelow(15) + 1;
    int p[2][2];
    for (auto& point : p) {
        int vx = SaverRandomBelow(10) + 1;
        int vy = SaverRandomBelow(10) + 1;
        point[0] = std::min(SaverRandomBelow(640) + vx, 639);
        point[1] = std::min(SaverRandomBelow(480) + vy, 479);
    }
    std::vector<JournalEntry> lines = run.calls_of("LineTo");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].args, (std::vector<int32_t>{p[0][0], p[0][1], p[1][0], p[1][1]}));
    ASSERT_TRUE(lines[0].pen.has_value());
    EXPECT_EQ(lines[0].pen->given, PALETTEINDEX(WORD(colour)));
    expect_no_leaks(run.leaks);
}

struct ShapeCase {
    int type;
    std::vector<std::string> calls;
};

// Each shape draws the lines of its table row (a polyline of n points is n - 1 lines); the
// ellipse is one Ellipse call.
TEST_F(FlexRunTest, EachShapeIsItsOwnPolyline) {
    auto polyline = [](int points) {
        return std::vector<std::string>(size_t(points - 1), "LineTo");
    };
    const std::vector<std::string> line = polyline(2);
    const std::vector<std::string> two_lines = polyline(3);
    const ShapeCase cases[] = {
        {0, line},        {1, two_lines},   {2, polyline(5)}, {3, polyline(6)}, {4, polyline(4)},
        {5, polyline(5)}, {6, polyline(3)}, {7, two_lines},   {8, polyline(5)}, {9, {"Ellipse"}}};
    // Seeds whose first draw picks each shape type.
    for (const ShapeCase& c : cases) {
        uint32_t seed = 1;
        for (;; ++seed) {
            SaverSeed(seed);
            if (SaverRandomBelow(10) == c.type) {
                break;
            }
        }
        SaverRunRecord run = flex(1, seed);
        EXPECT_EQ(names(run.journal), c.calls) << "type " << c.type;
    }
}

// With a ring of one, every frame after the first draws its shape and erases the one before it
// with the stock black pen, so a single shape stays on the screen.
TEST_F(FlexRunTest, ALengthOfOneKeepsOneShapeOnTheScreen) {
    set("Flex Length", "1");
    SaverRunRecord run = flex(200, 9);
    size_t lit = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            lit += !(run.frame.at(x, y) == platform::gdi::Rgb{0, 0, 0});
        }
    }
    EXPECT_GT(lit, 0u);
    EXPECT_LT(lit, 4 * (640 + 480));  // one shape's outline, not a ribbon
    expect_no_leaks(run.leaks);
}

// A length of 0 from WIN.INI (the dialog never writes one) flexes as a trail of one.
TEST_F(FlexRunTest, ALengthOfZeroFromTheProfileRunsAsOne) {
    set("Flex Length", "0");
    SaverRunRecord zero = flex(50, 3);
    set("Flex Length", "1");
    SaverRunRecord one = flex(50, 3);
    EXPECT_TRUE(zero.frame.pixels == one.frame.pixels);
    expect_no_leaks(zero.leaks);
}

// Speed 0: a frame lasts 100 ms of polled tick count; speed 100: no waiting at all.
TEST_F(FlexRunTest, FramesLastOneHundredMinusSpeedMilliseconds) {
    for (const auto& [speed, expected_ms] : {std::pair{"0", 100u}, std::pair{"70", 30u}}) {
        set("Flex Speed", speed);
        platform::SessionClock& clock = session().service<platform::SessionClock>();
        std::vector<uint32_t> ticks;
        run_module({.seed = 1000, .stop_at_call = 6, .read_quantum = 1, .at_call = [&](uint32_t) {
                        ticks.push_back(clock.ticks());
                    }});
        ASSERT_EQ(ticks.size(), 6u);
        for (size_t i = 2; i < ticks.size(); ++i) {
            uint32_t frame = ticks[i] - ticks[i - 1];
            EXPECT_GE(frame, expected_ms) << speed;
            EXPECT_LE(frame, expected_ms + 3) << speed;
        }
    }
}

// The fade setting keeps the starting picture: only the shapes' and the erasing pen's pixels
// change it.
TEST_F(FlexRunTest, FadingKeepsTheStartingPicture) {
    set("Flex Fade", "y");
    SaverRunRecord faded = flex(1, 5);
    EXPECT_TRUE(faded.calls_of("FillRect").empty());
    set("Flex Fade", "n");
    SaverRunRecord cleared = flex(1, 5);
    EXPECT_EQ(cleared.calls_of("FillRect").size(), 1u);
}

TEST_F(FlexRunTest, TheSameSeedGivesTheSamePicture) {
    SaverRunRecord first = flex(300, 77);
    SaverRunRecord again = flex(300, 77);
    SaverRunRecord other = flex(300, 78);
    EXPECT_TRUE(first.frame.pixels == again.frame.pixels);
    EXPECT_FALSE(first.frame.pixels == other.frame.pixels);
}

}  // namespace
