/*
 * Answers capability queries purely from a display configuration, with no context or other state
 * involved. Sizes in millimetres and the diagonal aspect are computed from pixels and resolution,
 * while the palette answers depend on whether the format is Color256.
 */
#include "gdi/dc/device_caps.h"

#include <cmath>

#include "win16/gdi_caps.h"

namespace platform::gdi {

namespace {

// NUMCOLORS: the colours a program can count on. The 256-colour display has its 20 static
// colours; true colour has no fixed count.
int fixed_colors(PixelFormat format) {
    switch (format) {
        case PixelFormat::Mono:
            return 2;
        case PixelFormat::Color16:
            return 16;
        case PixelFormat::Color256:
            return 20;
        case PixelFormat::TrueColor:
            return -1;
    }
    return 0;
}

int millimetres(int pixels, int per_inch) {
    // The factor 25.4 makes this floating-point, so the division is not truncated before rounding.
    // At 96 pixels per inch, 640 pixels are 169.33 mm and give 169, and 480 give 127.
    return int(std::lround(pixels * 25.4 / per_inch));
}

}  // namespace

int device_caps(const DisplayConfig& display, int index) {
    const bool palette = display.format == PixelFormat::Color256;
    switch (index) {
        case DRIVERVERSION:
            return 0x300;
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case HORZSIZE:
            return millimetres(display.width, display.logpixels_x);
        case VERTSIZE:
            return millimetres(display.height, display.logpixels_y);
        case HORZRES:
            return display.width;
        case VERTRES:
            return display.height;
        case BITSPIXEL:
            return bits_per_pixel(display.format);
        case PLANES:
            return 1;
        // Brushes, pens and colours share one answer, so TrueColor reports -1 for all three.
        case NUMBRUSHES:
        case NUMPENS:
        case NUMCOLORS:
            return fixed_colors(display.format);
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_STRETCHBLT |
                   (palette ? RC_PALETTE : 0);
        // A pixel's width and height are in the ratio LOGPIXELSY : LOGPIXELSX.
        case ASPECTX:
            return display.logpixels_y;
        case ASPECTY:
            return display.logpixels_x;
        case ASPECTXY:
            // The diagonal of the two resolutions: 96 and 96 give 135.76, rounded to 136.
            return int(std::lround(std::hypot(display.logpixels_x, display.logpixels_y)));
        case LOGPIXELSX:
            return display.logpixels_x;
        case LOGPIXELSY:
            return display.logpixels_y;
        case SIZEPALETTE:
            // The three palette queries answer 0 for the other formats, in step with RC_PALETTE
            // being absent from RASTERCAPS.
            return palette ? 256 : 0;
        case NUMRESERVED:
            return palette ? 20 : 0;
        case COLORRES:
            return palette ? 18 : 0;
        default:
            return 0;
    }
}

}  // namespace platform::gdi
