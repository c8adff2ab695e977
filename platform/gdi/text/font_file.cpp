/*
 * Reads a bitmap font file with FreeType and turns it into a table of 256 glyphs plus metrics.
 * open_face checks the file and selects its first bitmap size and its Unicode map; read_font_file
 * takes the metrics, copies each character's picture through take_picture, and fills the remaining
 * codes with a box. The box comes last because its size depends on the advance of 'x'. A failure
 * at any of these steps sets the error text and returns null.
 */
#include "gdi/text/font_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <system_error>

namespace platform::gdi {

namespace {

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryHandle = std::unique_ptr<FT_LibraryRec_, LibraryCloser>;
using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// A row is stored in a uint32_t with one bit per column.
constexpr int max_glyph_width = 32;

int pixels(FT_Pos value) {
    // FreeType gives these sizes in 64ths of a pixel; adding 32 rounds to the nearest, so 416 (6.5
    // pixels) becomes 7.
    return static_cast<int>((value + 32) >> 6);
}

bool control_code(int code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

// The rows of a rendered picture that fall inside the cell.
bool take_picture(const FT_GlyphSlot slot, int ascent, int height, Glyph& glyph) {
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.width > max_glyph_width) {
        return false;
    }
    glyph.advance = pixels(slot->advance.x);
    glyph.left = slot->bitmap_left;
    glyph.width = static_cast<int>(bitmap.width);
    // bitmap_top counts up from the baseline: with an ascent of 11 and a bitmap_top of 8 the
    // picture starts at cell row 3.
    int top = ascent - slot->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        int cell_row = top + static_cast<int>(row);
        if (cell_row < 0 || cell_row >= height) {
            continue;
        }
        // The first row kept sets the top, so rows cut off above the cell do not shift the
        // picture.
        if (glyph.rows.empty()) {
            glyph.top = cell_row;
        }
        // FreeType allows a negative pitch, so the row is made signed before multiplying.
        const unsigned char* bytes = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        uint32_t bits = 0;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            // The leftmost pixel is the high bit of its byte: column 9 is bit 6 of byte 1. The
            // stored row runs the other way, with column 0 in bit 0.
            if (bytes[column / 8] >> (7 - column % 8) & 1) {
                bits |= 1u << column;
            }
        }
        glyph.rows.push_back(bits);
    }
    return true;
}

// The outline of a box from the capitals' top down to the baseline, one column narrower than
// an average character.
Glyph missing_glyph(const FontMetrics& metrics) {
    Glyph glyph;
    glyph.advance = std::max(4, metrics.average_width);
    glyph.width = glyph.advance - 1;
    glyph.top = metrics.internal_leading;
    // With an average width of 7 the box is 6 wide: full is 0b111111 and sides is 0b100001.
    uint32_t full = (1u << glyph.width) - 1;
    uint32_t sides = 1u | 1u << (glyph.width - 1);
    for (int row = glyph.top; row < metrics.ascent; ++row) {
        glyph.rows.push_back(row == glyph.top || row == metrics.ascent - 1 ? full : sides);
    }
    return glyph;
}

FaceHandle open_face(FT_Library library, const std::filesystem::path& path, std::string& error) {
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status)) {
        error = "the font file " + path.string() + " is missing";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        error = "the font file " + path.string() + " cannot be read as a font";
        return nullptr;
    }
    // Owned from here on, so the error return below closes the face.
    FaceHandle handle(face);
    if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0 ||
        FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        error = "the font file " + path.string() + " holds no bitmap font with a character map";
        return nullptr;
    }
    return handle;
}

}  // namespace

std::unique_ptr<BitmapFont> read_font_file(const std::filesystem::path& path,
                                           const FontDesign& design, std::string& error) {
    FT_Library raw_library = nullptr;
    if (FT_Init_FreeType(&raw_library) != 0) {
        error = "the font engine could not start";
        return nullptr;
    }
    // Declared before the face so that it is destroyed after it; FT_Done_FreeType also frees open
    // faces, and closing one afterwards would touch freed memory.
    LibraryHandle library(raw_library);
    FaceHandle face = open_face(library.get(), path, error);
    if (!face) {
        return nullptr;
    }
    FontMetrics metrics;
    metrics.face = design.face;
    metrics.ascent = pixels(face->size->metrics.ascender);
    metrics.descent = pixels(-face->size->metrics.descender);
    metrics.height = metrics.ascent + metrics.descent;
    // A height of 13 with a nominal size of 10 gives 3; a nominal size above the height gives 0.
    metrics.internal_leading =
        std::max(0, metrics.height - pixels(face->available_sizes[0].y_ppem));
    metrics.external_leading = design.external_leading;
    metrics.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
    metrics.fixed_pitch = FT_IS_FIXED_WIDTH(face.get());

    BitmapFont::GlyphTable glyphs;
    std::vector<bool> present(glyphs.size());
    for (int code = 0; code < static_cast<int>(glyphs.size()); ++code) {
        // Control codes and characters the font lacks both end up with index 0 and stay unmarked,
        // so they get the box below.
        FT_UInt index = control_code(code) ? 0 : FT_Get_Char_Index(face.get(), FT_ULong(code));
        if (index == 0) {
            continue;
        }
        if (FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0 ||
            !take_picture(face->glyph, metrics.ascent, metrics.height, glyphs[size_t(code)])) {
            error = "the font file " + path.string() + " has a character that is no bitmap";
            return nullptr;
        }
        present[size_t(code)] = true;
    }
    // Without 'x' there is no average width, and so no size for the box.
    if (!present['x']) {
        error = "the font file " + path.string() + " has no letters";
        return nullptr;
    }
    metrics.average_width = glyphs['x'].advance;
    Glyph missing = missing_glyph(metrics);
    for (size_t code = 0; code < glyphs.size(); ++code) {
        if (!present[code]) {
            glyphs[code] = missing;
        }
        metrics.max_width = std::max(metrics.max_width, glyphs[code].advance);
    }
    return std::make_unique<BitmapFont>(std::move(metrics), std::move(glyphs));
}

}  // namespace platform::gdi
