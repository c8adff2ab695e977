/*
 * Supplies the words for naming GDI objects in reports: label gives kind and handle, kind_name the
 * kind alone.
 */
#include "gdi/objects/gdi_object.h"

#include <cstdio>

namespace platform::gdi {

std::string GdiObject::label(const char* kind) const {
    char text[32];
    // The handle is padded to four digits, so 0x104 gives "pen 0x0104"; text beyond 31 characters
    // is cut.
    std::snprintf(text, sizeof text, "%s 0x%04X", kind, handle_);
    return text;
}

const char* kind_name(HandleType type) {
    switch (type) {
        case HandleType::DeviceContext:
            return "device context";
        case HandleType::Pen:
            return "pen";
        case HandleType::Brush:
            return "brush";
        case HandleType::Font:
            return "font";
        case HandleType::Bitmap:
            return "bitmap";
        case HandleType::Region:
            return "region";
        case HandleType::Palette:
            return "palette";
        // Handle types that are not listed above get a general word.
        default:
            return "object";
    }
}

}  // namespace platform::gdi
