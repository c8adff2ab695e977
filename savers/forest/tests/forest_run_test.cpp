#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using platform::gdi::JournalEntry;
using velora_host::testing::expect_no_leaks;
using velora_host::testing::SaverRunRecord;

class ForestRunTest : public velora_host::testing::SaverRunTest {
  protected:
    ForestRunTest() : SaverRunTest("FOREST.SAV") {
        set("Forest Wilderness", "1");
        set("Forest Speed", "1");
    }

    // The white pixels of a 96 x 40 rectangle of the screen: how far the eyes there are open.
    static int whites(int left, int top) {
        HDC screen = GetDC(HWND());
        int n = 0;
        for (int y = top; y < top + 40; ++y) {
            for (int x = left; x < left + 96; ++x) {
                n += GetPixel(screen, x, y) == RGB(255, 255, 255);
            }
        }
        ReleaseDC(HWND(), screen);
        return n;
    }

    // One character a continue call for a single pair: what it showed before the call, as the
    // picture's openness ('4' most open ... '0' the slits), 'F' blacked out, '.' nothing.
    std::string steps_of_one_pair(uint32_t calls, uint32_t seed) {
        std::vector<int> shown;  // white counts, per call; -1 black-out, -2 nothing
        run_ = run_module({.seed = seed, .stop_at_call = calls, .at_call = [&](uint32_t) {
                               int event = -2;
                               for (const JournalEntry& e : journal().entries()) {
                                   if (e.call == "BitBlt") {
                                       event = whites(e.args[0], e.args[1]);
                                   } else if (e.call == "FillRect" && !first_fill_seen_) {
                                       first_fill_seen_ = true;  // the screen's clearing
                                   } else if (e.call == "FillRect") {
                                       event = -1;
                                   }
                               }
                               shown.push_back(event);
                           }});
        // The first opening shows the pictures from the slits to wide open: their white counts
        // name them.
        std::vector<int> openness;
        for (int event : shown) {
            if (event >= 0 && openness.size() < 5) {
                openness.push_back(event);
            }
        }
        std::string steps;
        for (int event : shown) {
            char c = event == -1 ? 'F' : '.';
            for (size_t k = 0; k < openness.size(); ++k) {
                if (event == openness[k]) {
                    c = char('0' + k);
                }
            }
            steps += c;
        }
        return steps;
    }

    SaverRunRecord run_;
    bool first_fill_seen_ = false;
};

// Away until its staggered counter runs out, then placed; opens from the slits to wide open,
// stares for 11 to 90 steps, closes, stays shut 6 steps and reopens, two to five times, then is
// away for pick(safety) + 20 steps: with a safety of 0, placed again 21 steps after the black-out.
TEST_F(ForestRunTest, APairOpensStaresBlinksAndVanishes) {
    set("Forest Pause", "0");
    std::string steps = steps_of_one_pair(1400, 31);
    const std::regex appearance(R"(\.{2,101}01234(\.{10,89}210F\.{5}1234)*\.{10,89}210F)"
                                R"(\.{21}01234)");
    // The digits count the openness up: '0' is the first picture shown (the slits), '4' wide
    // open; a closing shows the pictures from half open to the slits.
    std::smatch match;
    ASSERT_TRUE(std::regex_search(steps, match, appearance)) << steps;
    EXPECT_EQ(match.position(0), 0) << steps;
    size_t closings = 0;
    for (size_t at = steps.find('F'); at != std::string::npos && at < size_t(match.length(0));
         at = steps.find('F', at + 1)) {
        ++closings;
    }
    EXPECT_GE(closings, 2u);
    EXPECT_LE(closings, 5u);
    expect_no_leaks(run_.leaks);
}

struct SlownessCase {
    const char* slowness;
    uint32_t calls_per_step;
};

class ForestSlownessTest : public ForestRunTest,
                           public ::testing::WithParamInterface<SlownessCase> {};

// One step every `slowness` continue calls; 0 or less steps at every call.
TEST_P(ForestSlownessTest, StepsEverySlownessCalls) {
    auto first_picture_call = [this](const char* slowness) {
        set("Forest Speed", slowness);
        std::optional<uint32_t> first;
        run_module({.seed = 5, .stop_at_call = 7000, .at_call = [&](uint32_t call) {
                        for (const JournalEntry& e : journal().entries()) {
                            if (e.call == "BitBlt" && !first) {
                                first = call;
                            }
                        }
                    }});
        return first;
    };
    std::optional<uint32_t> by_steps = first_picture_call("1");
    std::optional<uint32_t> by_calls = first_picture_call(GetParam().slowness);
    ASSERT_TRUE(by_steps && by_calls);
    // A step done at call k draws before call k + 1.
    EXPECT_EQ(*by_calls - 1, (*by_steps - 1) * GetParam().calls_per_step);
}

INSTANTIATE_TEST_SUITE_P(Slowness, ForestSlownessTest,
                         ::testing::Values(SlownessCase{"50", 50}, SlownessCase{"7", 7},
                                           SlownessCase{"0", 1}, SlownessCase{"-3", 1}));

bool overlap(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

// Many pairs on a small screen: a pair is placed only where it meets no other pair's place,
// lies wholly inside the screen, and its black-out covers exactly its picture, so nothing is
// left of it and no pair shares a column with another.
TEST_F(ForestRunTest, PairsNeverOverlapAndVanishWithoutARemnant) {
    use_screen(400, 240);
    set("Forest Wilderness", "30");
    std::vector<std::vector<int32_t>> visible;
    size_t pictures = 0, blackouts = 0;
    run_ =
        run_module({.seed = 9, .stop_at_call = 3000, .at_call = [&](uint32_t call) {
                        for (const JournalEntry& e : journal().entries()) {
                            if (e.call == "FillRect" && call > 1) {
                                std::vector<int32_t> r{e.args[0], e.args[1], e.args[2] - e.args[0],
                                                       e.args[3] - e.args[1]};
                                auto at = std::find(visible.begin(), visible.end(), r);
                                ASSERT_NE(at, visible.end()) << "a black-out of a shown pair";
                                visible.erase(at);
                                ++blackouts;
                            } else if (e.call == "BitBlt") {
                                std::vector<int32_t> r{e.args[0], e.args[1], e.args[2], e.args[3]};
                                ASSERT_EQ(r[2], 96);
                                ASSERT_EQ(r[3], 40);
                                EXPECT_GE(r[0], 1);
                                EXPECT_LE(r[0] + 96, 400);
                                EXPECT_GE(r[1], 1);
                                EXPECT_LE(r[1] + 40, 240);
                                if (std::find(visible.begin(), visible.end(), r) == visible.end()) {
                                    for (const auto& other : visible) {
                                        EXPECT_FALSE(overlap(r, other));
                                    }
                                    visible.push_back(r);
                                }
                                ++pictures;
                            }
                        }
                    }});
    EXPECT_GT(pictures, 200u);
    EXPECT_GT(blackouts, 20u);
    // Every place that was blacked out and not shown again is black to its last pixel.
    for (int32_t y = 0; y < 240; ++y) {
        for (int32_t x = 0; x < 400; ++x) {
            bool shown = false;
            for (const auto& r : visible) {
                shown = shown || (x >= r[0] && x < r[0] + r[2] && y >= r[1] && y < r[1] + r[3]);
            }
            if (!shown) {
                ASSERT_TRUE(run_.frame.at(x, y) == (platform::gdi::Rgb{0, 0, 0})) << x << "," << y;
            }
        }
    }
    expect_no_leaks(run_.leaks);
}

struct StillCase {
    const char* wildness;
    int16_t width, height;
};

class ForestStillTest : public ForestRunTest, public ::testing::WithParamInterface<StillCase> {};

// No pairs, records that would not fit one segment, a screen smaller than a pair: the run goes
// on answering the host until told to stop and gives everything back.
TEST_P(ForestStillTest, ValuesThatCannotWorkStillRun) {
    use_screen(GetParam().width, GetParam().height);
    set("Forest Wilderness", GetParam().wildness);
    SaverRunRecord run = run_module({.seed = 2, .stop_at_call = 500});
    EXPECT_EQ(run.calls, 500u);
    expect_no_leaks(run.leaks);
}

INSTANTIATE_TEST_SUITE_P(Values, ForestStillTest,
                         ::testing::Values(StillCase{"0", 640, 480}, StillCase{"-2", 640, 480},
                                           StillCase{"5000", 640, 480}, StillCase{"3", 80, 30},
                                           StillCase{"3", 96, 40}));

TEST_F(ForestRunTest, TheSameSeedGivesTheSamePicture) {
    set("Forest Wilderness", "8");
    SaverRunRecord first = run_module({.seed = 77, .stop_at_call = 600});
    SaverRunRecord again = run_module({.seed = 77, .stop_at_call = 600});
    SaverRunRecord other = run_module({.seed = 78, .stop_at_call = 600});
    EXPECT_TRUE(first.frame.pixels == again.frame.pixels);
    EXPECT_FALSE(first.frame.pixels == other.frame.pixels);
}

}  // namespace
