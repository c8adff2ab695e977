// A colour as the eye sees it, and the one rule that finds the nearest of a set of colours.
#pragma once

#include <cstdint>
#include <span>

#include "win16/gdi_types.h"

namespace platform::gdi {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    COLORREF colorref() const { return RGB(red, green, blue); }
    static Rgb of(COLORREF color) { return {GetRValue(color), GetGValue(color), GetBValue(color)}; }
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline uint32_t squared_distance(Rgb a, Rgb b) {
    int dr = a.red - b.red;
    int dg = a.green - b.green;
    int db = a.blue - b.blue;
    return static_cast<uint32_t>(dr * dr + dg * dg + db * db);
}

// Smallest squared RGB distance; ties go to the lowest position. `candidates` is not empty.
inline size_t nearest_of(std::span<const Rgb> candidates, Rgb wanted) {
    size_t best = 0;
    uint32_t best_distance = UINT32_MAX;
    for (size_t i = 0; i < candidates.size(); ++i) {
        uint32_t distance = squared_distance(candidates[i], wanted);
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

// The kind of colour reference, from its high byte.
enum class ColorRefKind : uint8_t { Rgb, PaletteIndex, PaletteRgb };

inline ColorRefKind kind_of(COLORREF color) {
    switch (color >> 24) {
        case 1:
            return ColorRefKind::PaletteIndex;
        case 2:
            return ColorRefKind::PaletteRgb;
        default:
            return ColorRefKind::Rgb;
    }
}

}  // namespace platform::gdi
