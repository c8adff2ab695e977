#include "gdi/text/font_match.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "gdi/text/installed_fonts.h"

namespace platform::gdi {

namespace {

// The height the request names: the cell's for a positive value, the characters' (cell less
// internal leading) for a negative one.
int height_distance(const BitmapFont& font, int requested) {
    const FontMetrics& metrics = font.metrics();
    int offered = requested > 0 ? metrics.height : metrics.height - metrics.internal_leading;
    return std::abs(offered - std::abs(requested));
}

bool asks_for_fixed_pitch(const LOGFONT& font) {
    return (font.lfPitchAndFamily & 0x03) == FIXED_PITCH ||
           (font.lfPitchAndFamily & 0xF0) == FF_MODERN;
}

}  // namespace

// A face the session has by name wins; otherwise a fixed pitch or the modern family gets the
// fixed font, and the proportional fonts go by weight and height.
const BitmapFont& nearest_font(const LOGFONT& font) {
    std::string face(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
    for (const BitmapFont* candidate : {&dialog_font(), &system_font(), &fixed_font()}) {
        if (strcasecmp(face.c_str(), candidate->metrics().face.c_str()) == 0) {
            return *candidate;
        }
    }
    if (asks_for_fixed_pitch(font)) {
        return fixed_font();
    }
    if (font.lfWeight >= FW_SEMIBOLD || font.lfHeight == 0) {
        return system_font();
    }
    const BitmapFont& dialog = dialog_font();
    const BitmapFont& system = system_font();
    return height_distance(system, font.lfHeight) < height_distance(dialog, font.lfHeight) ? system
                                                                                           : dialog;
}

}  // namespace platform::gdi
