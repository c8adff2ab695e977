#include "gdi/text/font_match.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::gdi {

namespace {

// The height the request names: the cell's for a positive value, the characters' (cell less
// internal leading) for a negative one.
int height_distance(const BuiltinFont& font, int requested) {
    const FontMetrics& metrics = font.metrics();
    int offered = requested > 0 ? metrics.height : metrics.height - metrics.internal_leading;
    return std::abs(offered - std::abs(requested));
}

}  // namespace

const BuiltinFont& nearest_builtin_font(const LOGFONT& font) {
    std::string face(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
    for (const BuiltinFont* candidate : {&dialog_font(), &system_font()}) {
        if (strcasecmp(face.c_str(), candidate->metrics().face) == 0) {
            return *candidate;
        }
    }
    if (font.lfWeight >= FW_SEMIBOLD || font.lfHeight == 0) {
        return system_font();
    }
    const BuiltinFont& dialog = dialog_font();
    const BuiltinFont& system = system_font();
    return height_distance(system, font.lfHeight) < height_distance(dialog, font.lfHeight) ? system
                                                                                           : dialog;
}

}  // namespace platform::gdi
