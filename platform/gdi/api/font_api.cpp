/*
 * Creates font objects: the long parameter list is packed into a LOGFONT for CreateFontIndirect,
 * which pairs the request with the result of nearest_font and hands the new object to the object
 * table.
 */
#include <cstring>

#include "gdi/api/gdi_access.h"
#include "gdi/text/font_match.h"
#include "win16/gdi_text.h"

using namespace platform::gdi;

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font) {
        return HFONT();
    }
    Font* created = objects().adopt(std::make_unique<Font>(*font, nearest_font(*font)));
    return HFONT(created ? created->handle() : 0);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strike_out, BYTE char_set, BYTE out_precision,
                 BYTE clip_precision, BYTE quality, BYTE pitch_and_family, LPCSTR face) {
    LOGFONT font{int16_t(height),
                 int16_t(width),
                 int16_t(escapement),
                 int16_t(orientation),
                 int16_t(weight),
                 italic,
                 underline,
                 strike_out,
                 char_set,
                 out_precision,
                 clip_precision,
                 quality,
                 pitch_and_family,
                 {}};
    if (face) {
        // The initialiser zeroed the name and the copy stops one short of the field, so a long
        // name is cut but still ends in a zero. A null face leaves the name empty.
        std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    }
    return CreateFontIndirect(&font);
}
