/*
 * Loads, draws and destroys icons through the GDI calls and reads the screen back as one letter
 * per pixel. The red ground tells the outcomes apart: a pixel can be painted, kept red or
 * inverted. The live count of the icon table shows whether icons are left behind, and shared
 * system icons do not enter into it. The last test loads icons inside a scheduled task to see what
 * happens to them when the task ends.
 */
#include <algorithm>

#include "gdi/icon/icon_table.h"
#include "gdi/tests/resource_fixture.h"

namespace platform::gdi::testing {
namespace {

using Picture = std::vector<std::string>;

// A red 40 × 40 screen and the test module's icons.
class IconTest : public ResourceTest {
  protected:
    void SetUp() override {
        ResourceTest::SetUp();
        use_display({PixelFormat::Color256, 40, 40, 96, 96});
        load_module();
        hdc = GetDC(HWND());
        RECT all{0, 0, 40, 40};
        HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(hdc, &all, brush);
        // FillRect takes the brush as an argument and nothing selects it, so it can be deleted
        // right away.
        DeleteObject(brush);
    }
    void TearDown() override {
        // The context goes back before the base class frees the module.
        ReleaseDC(HWND(), hdc);
        ResourceTest::TearDown();
    }
    IconTable& icons() { return session().service<IconTable>(); }
    Picture shown(Rect area) {
        // 249 ^ 255: red inverted.
        return picture(screen().surface(), area,
                       {{red, 'r'}, {blue, 'b'}, {white, '.'}, {red ^ 0xFF, 'i'}, {black, '#'}});
    }

    HDC hdc;
};

TEST_F(IconTest, DrawIconPaintsThroughTheMaskAndInvertsWhereTheMaskKeepsTheScreen) {
    HICON icon = LoadIcon(module, "APP");
    ASSERT_TRUE(icon);
    EXPECT_TRUE(DrawIcon(hdc, 2, 2, icon));
    // Drawn at (2, 2), the icon covers columns and rows 2 to 33, which leaves two red columns on
    // either side of the 36 shown. Its first row ends in 16 inverted pixels; in the next row the
    // same 16 keep the screen and merge with the edge into 18 red ones.
    std::string edge(2, 'r');
    EXPECT_EQ(
        shown({0, 1, 36, 4}),
        (Picture{std::string(36, 'r'), edge + std::string(16, 'b') + std::string(16, 'i') + edge,
                 edge + std::string(16, 'b') + std::string(18, 'r')}));
    // Row 33 is the icon's last row and row 34 is already untouched screen.
    EXPECT_EQ(shown({0, 33, 36, 35}),
              (Picture{edge + std::string(16, 'b') + std::string(18, 'r'), std::string(36, 'r')}));
    EXPECT_TRUE(DestroyIcon(icon));
}

TEST_F(IconTest, DrawIconIsClippedToTheScreen) {
    HICON icon = LoadIcon(module, "WHITE");
    // The icon spans columns 30 to 61 and rows -30 to 1, so only columns 30 to 39 of its last two
    // rows reach the screen.
    EXPECT_TRUE(DrawIcon(hdc, 30, -30, icon));
    EXPECT_EQ(shown({28, 0, 40, 3}), (Picture{"rr..........", "rr..........", "rrrrrrrrrrrr"}));
    DestroyIcon(icon);
}

TEST_F(IconTest, DestroyingTwiceOrDrawingAfterDestroyIsRefused) {
    // Resource names ignore case: this finds the icon that is loaded as "APP" elsewhere.
    HICON icon = LoadIcon(module, "app");
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(hdc, 0, 0, icon));
    EXPECT_FALSE(DestroyIcon(HICON(0x1234)));
    EXPECT_EQ(shown({0, 0, 3, 1}), (Picture{"rrr"}));
}

TEST_F(IconTest, LoadIconFailsForMissingIconsAndNonIcons) {
    EXPECT_FALSE(LoadIcon(module, "NOSUCH"));
    // MONO exists in the module, but as a bitmap.
    EXPECT_FALSE(LoadIcon(module, "MONO"));
    EXPECT_FALSE(LoadIcon(HINSTANCE(), "APP"));
    EXPECT_FALSE(LoadIcon(HINSTANCE(), MAKEINTRESOURCE(1)));
    EXPECT_EQ(icons().live_count(), 0u);
}

TEST_F(IconTest, SystemIconsAreSharedAndNeverDestroyed) {
    for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        HICON icon = LoadIcon(HINSTANCE(), id);
        ASSERT_TRUE(icon);
        EXPECT_EQ(LoadIcon(HINSTANCE(), id), icon);
        // Destroying a shared icon reports success yet has no effect, which the drawing after it
        // proves.
        EXPECT_TRUE(DestroyIcon(icon));
        EXPECT_TRUE(DrawIcon(hdc, 4, 4, icon));
    }
    EXPECT_EQ(icons().live_count(), 0u);
}

TEST_F(IconTest, SystemIconsDifferFromEachOther) {
    std::vector<std::vector<uint32_t>> drawn;
    for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        DrawIcon(hdc, 0, 0, LoadIcon(HINSTANCE(), id));
        // The pixels are copied out because the next icon is drawn over the same place.
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < 32; ++y) {
            auto row = screen().surface().row(y);
            pixels.insert(pixels.end(), row.begin(), row.begin() + 32);
        }
        drawn.push_back(pixels);
    }
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Starting at i + 1 compares each pair once: five icons make ten pairs.
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            EXPECT_NE(drawn[i], drawn[j]) << i << " " << j;
        }
    }
}

TEST_F(IconTest, IconsATaskLeavesAreReportedAndReleased) {
    HICON kept = HICON();
    // Of the three icons only APP is left over: WHITE is destroyed by the task itself and IDI_HAND
    // is shared. The lambda captures by reference, so its variables must outlive the run below.
    TaskId task = scheduler().start({"ICONS", [&] {
                                         kept = LoadIcon(module, "APP");
                                         DestroyIcon(LoadIcon(module, "WHITE"));
                                         LoadIcon(HINSTANCE(), IDI_HAND);
                                         return 0;
                                     }});
    run_expecting(RunOutcome::AllExited);
    const TaskEnd* end = scheduler().end_of(task);
    ASSERT_NE(end, nullptr);
    // Only leaks of kind "icon" are counted, so leftovers of another kind would not disturb the
    // result.
    ASSERT_EQ(std::count_if(end->leaks.begin(), end->leaks.end(),
                            [](const Leak& leak) { return leak.kind == "icon"; }),
              1);
    EXPECT_EQ(icons().live_count(), 0u);
    EXPECT_FALSE(DrawIcon(hdc, 0, 0, kept));
}

}  // namespace
}  // namespace platform::gdi::testing
