/*
 * Checks the static control mostly by what it paints: labels are placed in a parent window and
 * their pixels are compared with the system colours. Text position, wrapping, mnemonics, icons,
 * rectangles and frames are covered, along with the parent's choice of background. Painting takes
 * place while the session runs, so a change made after opening is followed by settle() before
 * pixels are read.
 */
#include "control_fixture.h"

namespace platform::testing {
namespace {

class StaticControlTest : public ControlTest {
  protected:
    // The first column with ink in the control's top `rows` rows, -1 when there is none.
    int first_ink_column(HWND hwnd, int rows) {
        // Goes column by column and top to bottom within each, so the first hit is the leftmost
        // ink.
        RECT client;
        GetClientRect(hwnd, &client);
        for (int x = 0; x < client.right; ++x) {
            for (int y = 0; y < rows; ++y) {
                if (pixel(hwnd, x, y) == GetSysColor(COLOR_WINDOWTEXT)) {
                    return x;
                }
            }
        }
        return -1;
    }
};

struct AlignmentCase {
    DWORD style;
    int halves_of_leftover;  // the text starts this many halves of the free width in
};

class StaticAlignmentTest : public StaticControlTest,
                            public ::testing::WithParamInterface<AlignmentCase> {};

// Draws the same text on a scratch bitmap to learn where its ink begins, then adds the offset the
// style should give. The label gets no font, so the default font of a fresh device context is the
// one to measure.
TEST_P(StaticAlignmentTest, PlacesTheTextByStyle) {
    HWND label;
    open_parent([&](HWND parent) {
        label = control(parent, "static", "Hi", GetParam().style, {10, 10, 110, 30}, 100);
    });
    HDC screen = GetDC(HWND());
    int width = LOWORD(GetTextExtent(screen, "Hi", 2));
    // The 'H' of the font itself starts its ink this far into its cell.
    HDC scratch = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, 20);
    HGDIOBJ original = SelectObject(scratch, bitmap);
    // The bitmap's first content is undefined, so it is whitened before the default black text
    // goes on.
    PatBlt(scratch, 0, 0, width, 20, WHITENESS);
    TextOut(scratch, 0, 0, "Hi", 2);
    int bearing = 0;
    // The inner function is true for a column without ink, so the loop stops at the first black
    // pixel, or at `width` if there is none.
    while (bearing < width && [&] {
        for (int y = 0; y < 20; ++y) {
            if (GetPixel(scratch, bearing, y) == RGB(0, 0, 0)) {
                return false;
            }
        }
        return true;
    }()) {
        ++bearing;
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the original goes
    // back first.
    SelectObject(scratch, original);
    DeleteObject(bitmap);
    DeleteDC(scratch);
    ReleaseDC(HWND(), screen);
    // The label is 100 wide. For a text 14 wide with a bearing of 1, the ink starts at 1 for left,
    // 86 / 2 + 1 = 44 for centred and 86 + 1 = 87 for right.
    EXPECT_EQ(first_ink_column(label, 14),
              (100 - width) * GetParam().halves_of_leftover / 2 + bearing);
}

INSTANTIATE_TEST_SUITE_P(Styles, StaticAlignmentTest,
                         ::testing::Values(AlignmentCase{SS_LEFT, 0}, AlignmentCase{SS_CENTER, 1},
                                           AlignmentCase{SS_RIGHT, 2}));

TEST_F(StaticControlTest, WrapsWordsOntoASecondLine) {
    HWND label;
    open_parent([&](HWND parent) {
        label = control(parent, "static", "one two three", SS_CENTER, {10, 10, 60, 50}, 101);
    });
    int second_line_ink = 0;
    // Rows 14 to 27 are taken as the second line. The label is only 50 pixels wide, so ink there
    // means a word has wrapped.
    for (int y = 14; y < 28; ++y) {
        for (int x = 0; x < 50; ++x) {
            second_line_ink += pixel(label, x, y) == GetSysColor(COLOR_WINDOWTEXT);
        }
    }
    EXPECT_GT(second_line_ink, 0);
}

TEST_F(StaticControlTest, UnderlinesTheMnemonicUnlessNoPrefix) {
    HWND plain;
    HWND prefixed;
    open_parent([&](HWND parent) {
        prefixed = control(parent, "static", "&W", SS_LEFT, {10, 10, 60, 30}, 102);
        plain = control(parent, "static", "&W", SS_LEFT | SS_NOPREFIX, {10, 40, 60, 60}, 103);
    });
    auto ink_in_row = [&](HWND hwnd, int y) {
        int ink = 0;
        for (int x = 0; x < 50; ++x) {
            ink += pixel(hwnd, x, y) == GetSysColor(COLOR_WINDOWTEXT);
        }
        return ink;
    };
    TEXTMETRIC metrics;
    HDC screen = GetDC(HWND());
    GetTextMetrics(screen, &metrics);
    ReleaseDC(HWND(), screen);
    // The W stands on the baseline and has no descender, so ink just below the ascent can only be
    // the underline.
    EXPECT_GT(ink_in_row(prefixed, metrics.tmAscent + 1), 0) << "underline below the W";
    EXPECT_GT(first_ink_column(plain, 14), -1);
    EXPECT_EQ(first_ink_column(prefixed, 14), 0) << "no '&' drawn";
}

TEST_F(StaticControlTest, IconControlShowsTheNamedIconAtIconSize) {
    HWND icon;
    open_parent([&](HWND parent) {
        // A name of '#' and digits refers to an icon by number, and the null instance selects the
        // system's own. The 5 × 5 size asked for gives way to the icon's.
        icon = CreateWindow("static", "#32513", WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 5, 5,
                            parent, HMENU(108), HINSTANCE(), nullptr);
    });
    RECT client;
    GetClientRect(icon, &client);
    EXPECT_EQ(client.right, 32);
    EXPECT_EQ(client.bottom, 32);
    EXPECT_LT(count_pixels(icon, GetSysColor(COLOR_WINDOW)), 32 * 32) << "the icon is drawn";
}

// A session whose package folder holds the GDI tests' resource module.
class ModuleIconTest : public StaticControlTest {
  protected:
    // Set in the constructor, which runs before SetUp, so that LoadLibrary can find the module by
    // its bare name.
    ModuleIconTest() { config().package_dir = GDI_TEST_MODULE_DIR; }
};

// APP's 32 × 32 image is blue on its left half.
TEST_F(ModuleIconTest, IconControlLoadsTheIconFromTheWindowsModule) {
    HINSTANCE module = LoadLibrary("GDIRES.DLL");
    // LoadLibrary returns values below 32 as error codes, not handles.
    ASSERT_GE(module.value(), 32);
    HWND icon;
    open_parent([&](HWND parent) {
        // The instance passed at creation is the module in which the control looks up the icon's
        // name.
        icon = CreateWindow("static", "App", WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 0, 0, parent,
                            HMENU(110), module, nullptr);
    });
    EXPECT_EQ(pixel(icon, 4, 16), RGB(0, 0, 255));
    HWND missing;
    open_parent([&](HWND parent) {
        missing = CreateWindow("static", "NOSUCH", WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 0, 0,
                               parent, HMENU(111), module, nullptr);
    });
    EXPECT_TRUE(IsWindow(missing)) << "a missing icon leaves an empty control";
    // All 1024 pixels are background, so nothing was drawn, and the control still has the size of
    // an icon despite the 0 × 0 asked for.
    EXPECT_EQ(count_pixels(missing, GetSysColor(COLOR_WINDOW)), 32 * 32);
}

TEST_F(StaticControlTest, RectanglesAndFramesUseTheirColours) {
    HWND black_rect;
    HWND black_frame;
    open_parent([&](HWND parent) {
        black_rect = control(parent, "static", "", SS_BLACKRECT, {10, 10, 30, 30}, 104);
        black_frame = control(parent, "static", "", SS_BLACKFRAME, {40, 10, 60, 30}, 105);
    });
    EXPECT_EQ(count_pixels(black_rect, GetSysColor(COLOR_WINDOWFRAME)), 400);
    // A frame one pixel thick around 20 × 20 covers 400 - 18 · 18 = 76 pixels, and its middle
    // keeps the window colour.
    EXPECT_EQ(count_pixels(black_frame, GetSysColor(COLOR_WINDOWFRAME)), 76);
    EXPECT_EQ(pixel(black_frame, 10, 10), GetSysColor(COLOR_WINDOW));
}

TEST_F(StaticControlTest, ParentChoosesTheBackgroundWithControlColour) {
    HBRUSH grey = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    std::vector<WORD> kinds;
    // Installed before the parent opens, so that the first painting is already asked about. The
    // brush returned is used for the background and must live until painting is done, which is why
    // it is deleted last.
    on([&](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message == WM_CTLCOLOR) {
            // The high word of lparam says which kind of control is asking.
            kinds.push_back(HIWORD(lparam));
            return grey.value();
        }
        return std::nullopt;
    });
    HWND label;
    open_parent([&](HWND parent) {
        label = control(parent, "static", "", SS_LEFT, {10, 10, 30, 30}, 109);
    });
    EXPECT_EQ(count_pixels(label, GetSysColor(COLOR_BTNFACE)), 400);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), CTLCOLOR_STATIC);
    DeleteObject(grey);
}

TEST_F(StaticControlTest, DisabledTextIsGrey) {
    HWND label;
    open_parent([&](HWND parent) {
        label = control(parent, "static", "Off", SS_LEFT | WS_DISABLED, {10, 10, 60, 30}, 106);
    });
    EXPECT_EQ(count_pixels(label, GetSysColor(COLOR_WINDOWTEXT)), 0);
    EXPECT_GT(count_pixels(label, GetSysColor(COLOR_GRAYTEXT)), 0);
    // Enabling must bring a repaint by itself: no text or size changes here, yet the normal text
    // colour has to appear.
    EnableWindow(label, TRUE);
    settle();
    EXPECT_GT(count_pixels(label, GetSysColor(COLOR_WINDOWTEXT)), 0);
}

TEST_F(StaticControlTest, SetTextRedrawsAndKeepsTheFont) {
    HWND label;
    HFONT font = CreateFont(8, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    open_parent([&](HWND parent) {
        label = control(parent, "static", "", SS_LEFT, {10, 10, 110, 30}, 107);
        // The font is set while the label is still empty, and the later text change must not reset
        // it.
        SendMessage(label, WM_SETFONT, static_cast<WPARAM>(font.value()), TRUE);
    });
    EXPECT_EQ(count_pixels(label, GetSysColor(COLOR_WINDOWTEXT)), 0);
    SetWindowText(label, "Now");
    settle();
    EXPECT_GT(count_pixels(label, GetSysColor(COLOR_WINDOWTEXT)), 0);
    EXPECT_EQ(SendMessage(label, WM_GETFONT, 0, 0), font.value());
    EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    char text[8];
    // The returned length leaves out the terminating null: 3 for "Now".
    EXPECT_EQ(GetWindowText(label, text, sizeof text), 3);
    EXPECT_STREQ(text, "Now");
}

}  // namespace
}  // namespace platform::testing
