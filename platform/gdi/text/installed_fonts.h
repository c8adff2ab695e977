// The session's fonts, read once per process from the X11 bitmap fonts that the Debian packages
// xfonts-100dpi and xfonts-base install: "System" (bold Helvetica of 10 points at 100 dpi, a
// 16-row cell like the VGA system font), "Helv" (Helvetica of 8 points at 100 dpi, a 12-row
// cell) and "Fixedsys" (an 8 × 16 fixed cell). The folder is VELORA_FONT_DIR when that is set,
// else the one the build was configured with. A font that cannot be read ends the process with
// one line on stderr that names the file and the packages to install: the session cannot show
// text without it.
#pragma once

#include <filesystem>

#include "gdi/text/bitmap_font.h"
#include "gdi/text/font_file.h"

namespace platform::gdi {

std::filesystem::path font_folder();

const BitmapFont& system_font();
const BitmapFont& dialog_font();
const BitmapFont& fixed_font();

}  // namespace platform::gdi
