/*
 * Hands out the session's three fonts as references that stay valid until the process ends. The
 * first call of an accessor loads its design's file from below the font folder, and later calls
 * return the same object. A failed load ends the process, so callers need no check for a missing
 * font.
 */
#include "gdi/text/installed_fonts.h"

#include <cstdio>
#include <cstdlib>

namespace platform::gdi {

namespace {

constexpr FontDesign system_design{"System", "100dpi/helvB10-ISO8859-1.pcf.gz", 2};
constexpr FontDesign dialog_design{"Helv", "100dpi/helvR08-ISO8859-1.pcf.gz", 0};
constexpr FontDesign fixed_design{"Fixedsys", "misc/8x16.pcf.gz", 0};

const BitmapFont& load(const FontDesign& design) {
    std::string error;
    std::unique_ptr<BitmapFont> font = read_font_file(font_folder() / design.file, design, error);
    if (!font) {
        std::fprintf(stderr,
                     "velora: %s; install the packages xfonts-100dpi and xfonts-base, or set "
                     "VELORA_FONT_DIR to a folder with the X11 fonts' 100dpi/ and misc/\n",
                     error.c_str());
        // _Exit runs no exit handlers and need not flush streams, so the message is flushed first.
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Kept for the life of the process: stock objects and icons refer to it.
    return *font.release();
}

}  // namespace

std::filesystem::path font_folder() {
    const char* chosen = std::getenv("VELORA_FONT_DIR");
    // A variable that is set but empty counts as unset.
    return chosen && *chosen ? std::filesystem::path(chosen)
                             : std::filesystem::path(VELORA_FONT_FOLDER);
}

const BitmapFont& system_font() {
    // The static's initialiser runs once, even when threads make the first call together.
    static const BitmapFont& font = load(system_design);
    return font;
}

const BitmapFont& dialog_font() {
    static const BitmapFont& font = load(dialog_design);
    return font;
}

const BitmapFont& fixed_font() {
    static const BitmapFont& font = load(fixed_design);
    return font;
}

}  // namespace platform::gdi
