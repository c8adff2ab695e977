// Reads a bitmap font file (PCF, gzip-compressed or not) through FreeType: the pictures of its
// first strike for the codes 0–255 taken as ISO 8859-1 (the ANSI character set), its cell
// (ascent and descent), advances, weight and pitch.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "gdi/text/bitmap_font.h"

namespace platform::gdi {

struct FontDesign {
    const char* face;      // the name the session knows the font by
    const char* file;      // below the font folder
    int external_leading;  // the file has no such figure
};

// Nothing, with `error` saying why in words, when the file is missing, unreadable or no bitmap
// font.
std::unique_ptr<BitmapFont> read_font_file(const std::filesystem::path& path,
                                           const FontDesign& design, std::string& error);

}  // namespace platform::gdi
