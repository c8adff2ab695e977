#include <cstring>
#include <string>

#include "gdi/tests/gdi_fixture.h"
#include "gdi/text/glyph_art.h"

namespace platform::gdi::testing {
namespace {

class FontTest : public GdiTest {
  protected:
    void SetUp() override {
        GdiTest::SetUp();
        hdc = GetDC(HWND());
    }
    void TearDown() override { ReleaseDC(HWND(), hdc); }

    std::string face_of(HFONT font) {
        HGDIOBJ previous = SelectObject(hdc, font);
        char face[LF_FACESIZE] = {};
        GetTextFace(hdc, sizeof face, face);
        SelectObject(hdc, previous);
        return face;
    }

    HDC hdc;
};

TEST(GlyphArtTest, EveryPrintableCharacterHasOneWellFormedPicture) {
    std::string covered;
    for (const GlyphArt& art : glyph_art()) {
        covered += art.code;
        std::string rows = art.rows;
        size_t width = rows.find(' ');
        size_t count = 0;
        for (size_t begin = 0; begin <= rows.size(); begin += width + 1, ++count) {
            EXPECT_EQ(rows.substr(begin, width).find_first_not_of("#."), std::string::npos)
                << art.code;
            EXPECT_TRUE(begin + width == rows.size() || rows[begin + width] == ' ') << art.code;
        }
        EXPECT_EQ(count, size_t(glyph_art_rows)) << art.code;
    }
    std::string printable;
    for (char c = ' '; c <= '~'; ++c) {
        printable += c;
    }
    EXPECT_EQ(covered, printable);
}

struct MetricsCase {
    int stock_id;
    const char* face;
    int height, ascent, descent, internal_leading, external_leading, average, weight;
    int hello_width;
};

TEST_F(FontTest, StockFontsHaveFixedMetrics) {
    for (const MetricsCase& c : {MetricsCase{SYSTEM_FONT, "System", 14, 10, 4, 3, 2, 7, 700, 29},
                                 MetricsCase{ANSI_VAR_FONT, "Helv", 12, 9, 3, 2, 0, 6, 400, 24}}) {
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
        DWORD extent = GetTextExtent(hdc, "Hello", 5);
        EXPECT_EQ(LOWORD(extent), c.hello_width);
        EXPECT_EQ(HIWORD(extent), c.height);
        EXPECT_EQ(GetTextExtent(hdc, "Hello", 0), DWORD(MAKELONG(0, c.height)));
    }
}

TEST_F(FontTest, ANewContextUsesTheSystemFont) {
    HDC memory = CreateCompatibleDC(hdc);
    char face[LF_FACESIZE] = {};
    EXPECT_EQ(GetTextFace(memory, sizeof face, face), 6);
    EXPECT_STREQ(face, "System");
    DeleteDC(memory);
}

struct MatchCase {
    int height;
    int weight;
    const char* face;
    const char* expected;
};

TEST_F(FontTest, CreateFontMapsToTheNearestBuiltInFont) {
    for (const MatchCase& c : {
             MatchCase{-11, FW_NORMAL, "Helv", "Helv"},
             MatchCase{0, FW_BOLD, "helv", "Helv"},
             MatchCase{-10, FW_NORMAL, "Courier", "Helv"},
             MatchCase{12, FW_NORMAL, "", "Helv"},
             MatchCase{-16, FW_NORMAL, "Roman", "System"},
             MatchCase{14, FW_NORMAL, "", "System"},
             MatchCase{-10, FW_BOLD, "Roman", "System"},
             MatchCase{0, FW_NORMAL, "", "System"},
             MatchCase{-8, FW_NORMAL, "system", "System"},
         }) {
        HFONT font =
            CreateFont(c.height, 0, 0, 0, c.weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, c.face);
        ASSERT_TRUE(font);
        EXPECT_EQ(face_of(font), c.expected) << c.height << " " << c.weight << " " << c.face;
        EXPECT_TRUE(DeleteObject(font));
    }
}

TEST_F(FontTest, GetObjectReturnsTheLogicalFontAsCreated) {
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 1, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    LOGFONT description{};
    EXPECT_EQ(GetObject(font, sizeof description, &description), int(sizeof description));
    EXPECT_EQ(description.lfHeight, -11);
    EXPECT_EQ(description.lfUnderline, 1);
    EXPECT_STREQ(description.lfFaceName, "Helv");
    DeleteObject(font);
}

TEST_F(FontTest, ASelectedFontIsNotDeletedAndLeftoverFontsAreCounted) {
    HFONT font = CreateFontIndirect(std::make_unique<LOGFONT>().get());
    HGDIOBJ previous = SelectObject(hdc, font);
    EXPECT_EQ(previous.value(), GetStockObject(SYSTEM_FONT).value());
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_EQ(gdi_objects().live_count(HandleType::Font), 1u);
    SelectObject(hdc, previous);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(gdi_objects().live_count(HandleType::Font), 0u);
    EXPECT_TRUE(DeleteObject(GetStockObject(ANSI_VAR_FONT)));
    EXPECT_TRUE(GetStockObject(ANSI_VAR_FONT));
}

}  // namespace
}  // namespace platform::gdi::testing
