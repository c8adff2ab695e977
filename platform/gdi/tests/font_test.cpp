/*
 * Checks the session's bitmap fonts from three sides: the ink they put on the screen, the metrics
 * they report, and the choice CreateFont makes among them. The legibility tests draw text on a
 * small white screen and compare it as rows of characters. The other GDI tests select fonts into a
 * window DC and query it, taking care to restore the previous font before deleting one. The last
 * test needs no session and reads font files directly, checking the error text.
 */
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gdi/tests/gdi_fixture.h"
#include "gdi/text/font_file.h"

namespace platform::gdi::testing {
namespace {

class FontTest : public GdiTest {
  protected:
    void SetUp() override {
        GdiTest::SetUp();
        hdc = GetDC(HWND());
    }
    void TearDown() override { ReleaseDC(HWND(), hdc); }

    // Restores the earlier font before returning, because a font that is still selected cannot be
    // deleted and callers delete theirs right afterwards.
    std::string face_of(HFONT font) {
        HGDIOBJ previous = SelectObject(hdc, font);
        char face[LF_FACESIZE] = {};
        GetTextFace(hdc, sizeof face, face);
        SelectObject(hdc, previous);
        return face;
    }

    HDC hdc;
};

// Each printable character drawn alone in black on white: its ink, as rows of '#' and '.',
// in a box one pixel wider than its cell on either side.
class FontLegibilityTest : public GdiTest {
  protected:
    static constexpr int left = 8;
    static constexpr int top = 4;

    void SetUp() override {
        GdiTest::SetUp();
        // The small screen has to be configured before GetDC. Its size is repeated in clear() and
        // ink_outside(), so the three must change together.
        use_display({PixelFormat::Color256, 160, 32, 96, 96});
        hdc = GetDC(HWND());
    }
    void TearDown() override { ReleaseDC(HWND(), hdc); }

    void clear() {
        RECT all{0, 0, 160, 32};
        FillRect(hdc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    }
    std::vector<std::string> drawn(const std::string& text, int height) {
        // Wipes the previous text first, since the picture is read back from the screen and old
        // ink would be taken for new.
        clear();
        TextOut(hdc, left, top, text.c_str(), int(text.size()));
        int width = LOWORD(GetTextExtent(hdc, text.c_str(), int(text.size())));
        // Column 0 of the picture is the pixel just left of the cell, so a character 8 pixels wide
        // gives rows of 10.
        return picture(screen().surface(), {left - 1, top, left + width + 1, top + height},
                       {{black, '#'}, {white, '.'}});
    }
    // Ink outside the cell shows on the screen beside it.
    bool ink_outside(int height) {
        // Looks at whatever is on the screen now, so it must follow the drawn() call for the
        // character in question and be given the same height.
        for (int32_t y = 0; y < 32; ++y) {
            for (int32_t x = 0; x < 160; ++x) {
                bool inside = y >= top && y < top + height && x >= left - 1;
                if (!inside && screen().surface().at(x, y) != white) {
                    return true;
                }
            }
        }
        return false;
    }

    HDC hdc;
};

TEST_F(FontLegibilityTest, EveryPrintableCharacterHasAPictureOfItsOwnInsideItsCell) {
    struct Case {
        int stock_id;
        const char* alike;  // characters the typeface itself draws alike
    };
    for (const Case& c :
         {Case{SYSTEM_FONT, "Il"}, Case{ANSI_VAR_FONT, "Il"}, Case{SYSTEM_FIXED_FONT, ""}}) {
        SelectObject(hdc, GetStockObject(c.stock_id));
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        SCOPED_TRACE(c.stock_id);
        // Groups characters by their picture. Row length is part of the key, so equal ink in cells
        // of different widths counts as different.
        std::map<std::vector<std::string>, std::string> characters_of;
        // Space is left out because its picture is rightly blank.
        for (char code = '!'; code <= '~'; ++code) {
            std::vector<std::string> ink = drawn(std::string(1, code), tm.tmHeight);
            EXPECT_FALSE(ink_outside(tm.tmHeight)) << code;
            bool blank = std::ranges::all_of(
                ink, [](const std::string& row) { return row.find('#') == std::string::npos; });
            EXPECT_FALSE(blank) << code;
            characters_of[ink] += code;
        }
        for (const auto& [ink, characters] : characters_of) {
            if (characters.size() > 1) {
                EXPECT_EQ(characters, c.alike);
            }
        }
    }
}

TEST_F(FontLegibilityTest, ALineOfEveryPrintableCharacterIsTheCharactersSideBySide) {
    std::string line;
    for (char code = ' '; code <= '~'; ++code) {
        line += code;
    }
    for (int stock_id : {SYSTEM_FONT, ANSI_VAR_FONT, SYSTEM_FIXED_FONT}) {
        SCOPED_TRACE(stock_id);
        SelectObject(hdc, GetStockObject(stock_id));
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        // In pieces that fit the screen; each piece's extent is the sum of its characters'.
        for (size_t begin = 0; begin < line.size(); begin += 12) {
            std::string piece = line.substr(begin, 12);
            std::vector<std::string> whole = drawn(piece, tm.tmHeight);
            std::vector<std::string> side_by_side(size_t(tm.tmHeight),
                                                  std::string(whole[0].size(), '.'));
            int x = 0;
            for (char code : piece) {
                std::vector<std::string> one = drawn(std::string(1, code), tm.tmHeight);
                for (size_t row = 0; row < one.size(); ++row) {
                    for (size_t column = 0; column < one[row].size(); ++column) {
                        // Only ink is copied, because neighbouring pictures overlap by their
                        // margins and a blank there must not erase the ink of the character
                        // before. Both pictures start one pixel left of their cell, so x alone is
                        // the right shift. In the 8-pixel fixed font the third character's ten
                        // columns land on 16 to 25.
                        if (one[row][column] == '#') {
                            side_by_side[row][size_t(x) + column] = '#';
                        }
                    }
                }
                // The count of 1 lets a single char stand in for a string without a terminator.
                x += LOWORD(GetTextExtent(hdc, &code, 1));
            }
            EXPECT_EQ(x, LOWORD(GetTextExtent(hdc, piece.c_str(), int(piece.size()))));
            EXPECT_EQ(whole, side_by_side) << piece;
        }
    }
}

struct MetricsCase {
    int stock_id;
    const char* face;
    int height, ascent, descent, internal_leading, external_leading, average, weight;
    int hello_width;
};

// The figures of the installed bitmap fonts: bold Helvetica 10 and Helvetica 8 at 100 dpi, and
// the 8 × 16 fixed font.
TEST_F(FontTest, StockFontsHaveTheMetricsOfTheirFontFiles) {
    // In every row height is ascent plus descent, as in 13 + 3 = 16 for System. External leading
    // is extra space between lines and not part of the height.
    for (const MetricsCase& c :
         {MetricsCase{SYSTEM_FONT, "System", 16, 13, 3, 2, 2, 7, 700, 35},
          MetricsCase{ANSI_VAR_FONT, "Helv", 12, 10, 2, 1, 0, 6, 400, 23},
          MetricsCase{SYSTEM_FIXED_FONT, "Fixedsys", 16, 14, 2, 0, 0, 8, 400, 40},
          MetricsCase{OEM_FIXED_FONT, "Fixedsys", 16, 14, 2, 0, 0, 8, 400, 40}}) {
        SCOPED_TRACE(c.face);
        SelectObject(hdc, GetStockObject(c.stock_id));
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(hdc, &tm));
        EXPECT_EQ(tm.tmHeight, c.height);
        EXPECT_EQ(tm.tmAscent, c.ascent);
        EXPECT_EQ(tm.tmDescent, c.descent);
        EXPECT_EQ(tm.tmInternalLeading, c.internal_leading);
        EXPECT_EQ(tm.tmExternalLeading, c.external_leading);
        EXPECT_EQ(tm.tmAveCharWidth, c.average);
        EXPECT_EQ(tm.tmWeight, c.weight);
        EXPECT_EQ(face_of(HFONT(GetStockObject(c.stock_id).value())), c.face);
        // The extent packs the width into the low word and the height into the high word. For
        // Fixedsys "Hello" is 5 × 8 = 40 wide.
        DWORD extent = GetTextExtent(hdc, "Hello", 5);
        EXPECT_EQ(LOWORD(extent), c.hello_width);
        EXPECT_EQ(HIWORD(extent), c.height);
        // With no characters the width is 0, but the height is still that of the font.
        EXPECT_EQ(GetTextExtent(hdc, "Hello", 0), DWORD(MAKELONG(0, c.height)));
    }
}

TEST_F(FontTest, ANewContextUsesTheSystemFont) {
    HDC memory = CreateCompatibleDC(hdc);
    char face[LF_FACESIZE] = {};
    // The result counts the six letters of "System" without the terminator.
    EXPECT_EQ(GetTextFace(memory, sizeof face, face), 6);
    EXPECT_STREQ(face, "System");
    DeleteDC(memory);
}

struct MatchCase {
    int height;
    int weight;
    BYTE pitch_and_family;
    const char* face;
    const char* expected;
};

TEST_F(FontTest, CreateFontMapsToTheNearestSessionFont) {
    // A positive height means the cell, a negative one the characters without internal leading,
    // and 0 leaves the size open. Helv has a cell of 12 and characters of 12 − 1 = 11, System 16
    // and 16 − 3 = 13. So -16 is 5 away from Helv and 3 from System, while 14 is 2 from either and
    // goes to Helv. A known face name, in any letter case, outweighs height, weight and pitch.
    // Without one, bold leads to System even at -10, and Fixedsys appears only when fixed pitch or
    // FF_MODERN is requested.
    for (const MatchCase& c : {
             MatchCase{-11, FW_NORMAL, 0, "Helv", "Helv"},
             MatchCase{0, FW_BOLD, 0, "helv", "Helv"},
             MatchCase{-10, FW_NORMAL, 0, "Courier", "Helv"},
             MatchCase{12, FW_NORMAL, 0, "", "Helv"},
             MatchCase{-16, FW_NORMAL, 0, "Roman", "System"},
             MatchCase{16, FW_NORMAL, 0, "", "System"},
             MatchCase{14, FW_NORMAL, 0, "", "Helv"},  // as near the one as the other
             MatchCase{-10, FW_BOLD, 0, "Roman", "System"},
             MatchCase{0, FW_NORMAL, 0, "", "System"},
             MatchCase{-8, FW_NORMAL, 0, "system", "System"},
             MatchCase{-10, FW_NORMAL, FIXED_PITCH, "Courier", "Fixedsys"},
             MatchCase{0, FW_BOLD, FF_MODERN, "", "Fixedsys"},
             MatchCase{12, FW_NORMAL, VARIABLE_PITCH | FF_MODERN, "", "Fixedsys"},
             MatchCase{-12, FW_NORMAL, FIXED_PITCH, "Helv", "Helv"},
             MatchCase{16, FW_NORMAL, 0, "fixedsys", "Fixedsys"},
         }) {
        HFONT font = CreateFont(c.height, 0, 0, 0, c.weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                c.pitch_and_family, c.face);
        ASSERT_TRUE(font);
        EXPECT_EQ(face_of(font), c.expected) << c.height << " " << c.weight << " " << c.face;
        EXPECT_TRUE(DeleteObject(font));
    }
}

TEST_F(FontTest, GetObjectReturnsTheLogicalFontAsCreated) {
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 1, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    LOGFONT description{};
    EXPECT_EQ(GetObject(font, sizeof description, &description), int(sizeof description));
    // The requested height comes back with its sign, not the measurements of the font it was
    // matched to.
    EXPECT_EQ(description.lfHeight, -11);
    EXPECT_EQ(description.lfUnderline, 1);
    EXPECT_STREQ(description.lfFaceName, "Helv");
    DeleteObject(font);
}

TEST_F(FontTest, ASelectedFontIsNotDeletedAndLeftoverFontsAreCounted) {
    // The zero-filled LOGFONT lives until the end of this statement, long enough for the call to
    // read it.
    HFONT font = CreateFontIndirect(std::make_unique<LOGFONT>().get());
    HGDIOBJ previous = SelectObject(hdc, font);
    EXPECT_EQ(previous.value(), GetStockObject(SYSTEM_FONT).value());
    EXPECT_FALSE(DeleteObject(font));
    // Only the created font is counted. The stock fonts do not appear in the figure, which
    // therefore drops to 0 after the deletion below.
    EXPECT_EQ(gdi_objects().live_count(HandleType::Font), 1u);
    SelectObject(hdc, previous);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(gdi_objects().live_count(HandleType::Font), 0u);
    // Deleting a stock font reports success but leaves it available.
    EXPECT_TRUE(DeleteObject(GetStockObject(ANSI_VAR_FONT)));
    EXPECT_TRUE(GetStockObject(ANSI_VAR_FONT));
}

TEST(FontFileTest, AFileThatIsNoBitmapFontIsRefusedInWords) {
    std::filesystem::path folder = std::filesystem::temp_directory_path();
    std::filesystem::path text = folder / "velora-font-test-not-a-font.pcf";
    std::FILE* file = std::fopen(text.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs("no font here\n", file);
    std::fclose(file);
    const FontDesign design{"Test", "", 0};
    // One path holds a file of plain text, the other was never created, so the two messages tell
    // unreadable from missing. In both cases the reader returns null and fills in error with the
    // full path.
    for (const auto& [path, words] :
         {std::pair{text, " cannot be read as a font"},
          std::pair{folder / "velora-font-test-absent.pcf", " is missing"}}) {
        std::string error;
        EXPECT_EQ(read_font_file(path, design, error), nullptr);
        EXPECT_EQ(error, "the font file " + path.string() + words);
    }
    std::filesystem::remove(text);
}

}  // namespace
}  // namespace platform::gdi::testing
