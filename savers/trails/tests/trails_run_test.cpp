#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "display/headless_display.h"
#include "savers/testing/saver_run_test.h"
#include "win16.h"

namespace {

using platform::gdi::JournalEntry;
using platform::gdi::PixelFormat;
using platform::gdi::Rgb;
using velora_host::testing::expect_no_leaks;
using velora_host::testing::SaverRunRecord;

// A rectangle the module filled with a colour of the trail (not an erase), and the call before
// which it was drawn.
struct Drawn {
    RECT rect;
    COLORREF colour;
    uint32_t call;
    bool covers(int x, int y) const {
        return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
    }
};

class TrailsRunTest : public velora_host::testing::SaverRunTest {
  protected:
    TrailsRunTest() : SaverRunTest("TRAILS.SAV") {}

    // The run's trail rectangles in drawing order; `at_call` as for run_module.
    std::vector<Drawn> trail(uint32_t calls, uint32_t seed,
                             std::function<void(uint32_t)> at_call = {}) {
        std::vector<Drawn> drawn;
        bool cleared = false;
        run_ = run_module({.seed = seed, .stop_at_call = calls, .at_call = [&](uint32_t call) {
                               for (const JournalEntry& e : journal().entries()) {
                                   if (e.call != "FillRect") {
                                       continue;
                                   }
                                   if (!cleared) {  // the screen's clearing
                                       cleared = true;
                                       clearing_dc_ = e.dc;
                                       continue;
                                   }
                                   trail_dc_ = e.dc;
                                   if (e.brush->given != RGB(0, 0, 0)) {
                                       drawn.push_back({{int16_t(e.args[0]), int16_t(e.args[1]),
                                                         int16_t(e.args[2]), int16_t(e.args[3])},
                                                        e.brush->given,
                                                        call});
                                   }
                               }
                               if (at_call) {
                                   at_call(call);
                               }
                           }});
        return drawn;
    }

    static bool palette_index(COLORREF colour) { return (colour >> 24) == 1; }

    SaverRunRecord run_;
    uint16_t clearing_dc_ = 0, trail_dc_ = 0;
};

struct ModeCase {
    PixelFormat format;
    const char* default_colours;
    bool palette;
};

class TrailsModeTest : public TrailsRunTest, public ::testing::WithParamInterface<ModeCase> {};

// A 256-colour display with 20 reserved colours leaves 236 free: palette mode, each rectangle in
// palette entry counter mod 236. 16 colours, true colour or "Default Colors": plain RGB.
TEST_P(TrailsModeTest, DrawsInItsPaletteOnlyWhere236ColoursAreFree) {
    use_screen({.format = GetParam().format, .width = 640, .height = 480});
    set("Trails Default Colors", GetParam().default_colours);
    std::vector<Drawn> drawn = trail(40, 3);
    ASSERT_GT(drawn.size(), 30u);
    for (const Drawn& d : drawn) {
        EXPECT_EQ(palette_index(d.colour), GetParam().palette) << std::hex << d.colour;
    }
    if (GetParam().palette) {
        // Rectangles that are not empty take entries 1, 2, 3 ... in order, 235 followed by 0.
        for (size_t i = 1; i < drawn.size(); ++i) {
            WORD entry = drawn[i].colour & 0xFFFF, before = drawn[i - 1].colour & 0xFFFF;
            EXPECT_LT(entry, 236);
            EXPECT_TRUE(entry > before || before - entry > 200) << before << " " << entry;
        }
    }
    EXPECT_NE(trail_dc_, clearing_dc_) << "drawn through a device context of its own";
    expect_no_leaks(run_.leaks);
}

INSTANTIATE_TEST_SUITE_P(Displays, TrailsModeTest,
                         ::testing::Values(ModeCase{PixelFormat::Color256, "n", true},
                                           ModeCase{PixelFormat::Color256, "y", false},
                                           ModeCase{PixelFormat::Color16, "n", false},
                                           ModeCase{PixelFormat::TrueColor, "n", false}));

// In palette mode each new rectangle repaints its palette entry, so a rectangle drawn 236
// rectangles earlier in the same entry changes colour on the screen without being drawn again;
// with "Fixed Colors" it keeps its colour.
TEST_F(TrailsRunTest, ARectangleChangesColourWithItsEntry236RectanglesLater) {
    set("Trails Trail Length", "1000");
    set("Trails Color Variation", "40");
    const uint32_t calls = 120, seed = 11;
    std::vector<Drawn> drawn = trail(calls, seed);
    ASSERT_LT(drawn.size(), 900u) << "the ring has not wrapped: nothing was erased";
    // An early rectangle with a pixel no later rectangle covers, whose entry is used again in a
    // later continue call.
    std::optional<size_t> old;
    int px = 0, py = 0;
    for (size_t m = 0; m + 236 < drawn.size() && !old; ++m) {
        const Drawn& d = drawn[m];
        std::optional<size_t> again;
        for (size_t later = m + 1; later < drawn.size(); ++later) {
            if (drawn[later].colour == d.colour && drawn[later].call > d.call) {
                again = later;
                break;
            }
        }
        if (!again) {
            continue;
        }
        for (int y = d.rect.top; y < d.rect.bottom && !old; y += 3) {
            for (int x = d.rect.left; x < d.rect.right && !old; x += 3) {
                bool covered = false;
                for (size_t later = m + 1; later < drawn.size() && !covered; ++later) {
                    covered = drawn[later].covers(x, y);
                }
                if (!covered) {
                    old = m;
                    px = x;
                    py = y;
                }
            }
        }
    }
    ASSERT_TRUE(old) << "no rectangle left visible";
    const uint32_t seen_at = drawn[*old].call;
    // The screen as shown while the run's palette is still realized.
    auto shown_at_p = [&] {
        return platform::Session::current()
            .service<platform::display::HeadlessDisplay>()
            .present()
            .at(px, py);
    };
    auto colours_at_p = [&](const char* fixed) {
        set("Trails Fixed Colors", fixed);
        Rgb early{}, late{};
        trail(calls, seed, [&](uint32_t call) {
            if (call == seen_at) {
                early = shown_at_p();
            } else if (call == calls) {
                late = shown_at_p();
            }
        });
        return std::pair{early, late};
    };
    auto [animated_early, animated_late] = colours_at_p("n");
    EXPECT_FALSE(animated_early == animated_late) << "the entry was repainted";
    auto [fixed_early, fixed_late] = colours_at_p("y");
    EXPECT_TRUE(fixed_early == fixed_late);
    expect_no_leaks(run_.leaks);
}

// With a trail of 10, the screen shows exactly the last 10 rectangles, each newer one whole on
// top of the older: the erase painted black only what no newer rectangle covered.
TEST_F(TrailsRunTest, AShortTrailKeepsItsLastRectanglesUndamaged) {
    use_screen({.format = PixelFormat::TrueColor, .width = 320, .height = 240});
    set("Trails Trail Length", "10");
    std::vector<Drawn> drawn = trail(120, 5);
    ASSERT_GT(drawn.size(), 40u);
    std::vector<Drawn> kept(drawn.end() - 10, drawn.end());
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            std::optional<COLORREF> top;
            for (const Drawn& d : kept) {
                if (d.covers(x, y)) {
                    top = d.colour;
                }
            }
            Rgb expected =
                top ? Rgb{GetRValue(*top), GetGValue(*top), GetBValue(*top)} : Rgb{0, 0, 0};
            ASSERT_TRUE(run_.frame.at(x, y) == expected) << x << "," << y;
        }
    }
    expect_no_leaks(run_.leaks);
}

// Corners reflect off the edges: every rectangle lies inside the screen.
TEST_F(TrailsRunTest, RectanglesStayInsideTheScreen) {
    set("Trails Turbulence", "1");
    std::vector<Drawn> drawn = trail(300, 8);
    for (const Drawn& d : drawn) {
        EXPECT_GE(d.rect.left, 0);
        EXPECT_GE(d.rect.top, 0);
        EXPECT_LE(d.rect.right, 640);
        EXPECT_LE(d.rect.bottom, 480);
    }
    expect_no_leaks(run_.leaks);
}

// A colour variation of 0 keeps one colour for every rectangle.
TEST_F(TrailsRunTest, NoVariationKeepsOneColour) {
    use_screen({.format = PixelFormat::TrueColor, .width = 640, .height = 480});
    set("Trails Color Variation", "0");
    std::vector<Drawn> drawn = trail(100, 4);
    std::set<COLORREF> colours;
    for (const Drawn& d : drawn) {
        colours.insert(d.colour);
    }
    EXPECT_EQ(colours.size(), 1u);
}

struct ProfileCase {
    const char* key;
    const char* value;
};

class TrailsProfileTest : public TrailsRunTest,
                          public ::testing::WithParamInterface<ProfileCase> {};

// Values the dialog never writes (a trail beyond the ring, a turbulence that cannot divide) run
// within the dialog's ranges.
TEST_P(TrailsProfileTest, OutOfRangeValuesStillRun) {
    set(GetParam().key, GetParam().value);
    SaverRunRecord run = run_module({.seed = 6, .stop_at_call = 300});
    EXPECT_EQ(run.calls, 300u);
    expect_no_leaks(run.leaks);
}

INSTANTIATE_TEST_SUITE_P(Values, TrailsProfileTest,
                         ::testing::Values(ProfileCase{"Trails Trail Length", "5000"},
                                           ProfileCase{"Trails Trail Length", "0"},
                                           ProfileCase{"Trails Turbulence", "0"},
                                           ProfileCase{"Trails Color Variation", "-1"},
                                           ProfileCase{"Trails Color Variation", "32767"}));

TEST_F(TrailsRunTest, TheSameSeedGivesTheSamePicture) {
    SaverRunRecord first = run_module({.seed = 77, .stop_at_call = 200});
    SaverRunRecord again = run_module({.seed = 77, .stop_at_call = 200});
    SaverRunRecord other = run_module({.seed = 78, .stop_at_call = 200});
    EXPECT_TRUE(first.frame.pixels == again.frame.pixels);
    EXPECT_FALSE(first.frame.pixels == other.frame.pixels);
}

}  // namespace
