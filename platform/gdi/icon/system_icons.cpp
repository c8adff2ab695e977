/*
 * Draws each system icon by code on a blank picture. A Sketch starts with its whole mask set, so
 * untouched pixels keep the screen; every stroke ends in paint, which stores a colour and clears
 * that pixel's mask. Later strokes cover earlier ones, so the background shape must come before
 * the sign on it.
 */
#include "gdi/icon/system_icons.h"

#include "gdi/text/installed_fonts.h"

namespace platform::gdi {

namespace {

constexpr int32_t side = 32;
constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

class Sketch {
  public:
    Sketch()
        : picture_{side, side, std::vector<Rgb>(side * side),
                   std::vector<uint8_t>(side * side, 1)} {}

    void paint(int32_t x, int32_t y, Rgb color) {
        // Pixels outside the picture are dropped, so boxes and signs may run over the edge.
        if (x >= 0 && y >= 0 && x < side && y < side) {
            picture_.colors[size_t(y * side + x)] = color;
            picture_.mask[size_t(y * side + x)] = 0;
        }
    }
    // Right and bottom are exclusive: box(2, 3, 30, 29) covers 28 × 26 pixels.
    void box(int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb color) {
        for (int32_t y = top; y < bottom; ++y) {
            for (int32_t x = left; x < right; ++x) {
                paint(x, y, color);
            }
        }
    }
    // Pixel centres within radius 15 of the picture's centre, with a black rim.
    void disc(Rgb color) {
        for (int32_t y = 0; y < side; ++y) {
            for (int32_t x = 0; x < side; ++x) {
                // Doubled coordinates keep pixel centres whole: x = 0 gives -31 and x = 16 gives
                // 1. Radius 15 thus becomes 30, and the rim is what lies beyond 27, a radius of
                // 13.5.
                int32_t dx = 2 * x + 1 - side;
                int32_t dy = 2 * y + 1 - side;
                int32_t distance = dx * dx + dy * dy;
                if (distance <= 30 * 30) {
                    paint(x, y, distance > 27 * 27 ? black : color);
                }
            }
        }
    }
    // A character of the dialog font, each pixel drawn as a 3 × 3 block, centred.
    void sign(char code, Rgb color) {
        const Glyph& glyph = dialog_font().glyph(static_cast<unsigned char>(code));
        int32_t width = glyph.width;
        int32_t height = int32_t(glyph.rows.size());
        int32_t left = (side - 3 * width) / 2;
        // The offset may be negative: a glyph of 13 rows gives (32 - 39) / 2 = -3, and paint drops
        // the rows above the picture.
        int32_t top = (side - 3 * height) / 2;
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t column = 0; column < width; ++column) {
                // Bit 0 is the leftmost column.
                if (glyph.rows[size_t(row)] >> column & 1) {
                    box(left + 3 * column, top + 3 * row, left + 3 * column + 3, top + 3 * row + 3,
                        color);
                }
            }
        }
    }
    // Moves the picture out, so this must be the last call on a sketch.
    IconPicture take() { return std::move(picture_); }

  private:
    IconPicture picture_;
};

}  // namespace

std::optional<IconPicture> draw_system_icon(uint16_t id) {
    Sketch sketch;
    switch (id) {
        case application_icon:
            sketch.box(2, 3, 30, 29, black);
            // One pixel smaller on each side, which leaves the black box showing as a frame.
            sketch.box(3, 4, 29, 28, white);
            sketch.box(3, 4, 29, 9, Rgb{0, 0, 128});
            break;
        case hand_icon:
            sketch.disc(Rgb{255, 0, 0});
            // Each step puts a 3 × 3 block on both diagonals, mirrored about the centre: i = 9
            // covers columns 8 to 10 and 21 to 23.
            for (int32_t i = 9; i < 23; ++i) {
                sketch.box(i - 1, i - 1, i + 2, i + 2, white);
                sketch.box(side - 2 - i, i - 1, side + 1 - i, i + 2, white);
            }
            break;
        case question_icon:
            sketch.disc(white);
            sketch.sign('?', black);
            break;
        case exclamation_icon:
            sketch.disc(Rgb{255, 255, 0});
            sketch.sign('!', black);
            break;
        case asterisk_icon:
            sketch.disc(white);
            sketch.sign('i', Rgb{0, 0, 255});
            break;
        default:
            return std::nullopt;
    }
    return sketch.take();
}

}  // namespace platform::gdi
