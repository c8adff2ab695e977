// The display's 256 hardware palette entries: the 20 static colours at 0–9 and 246–255, and 236
// free entries that realised logical palettes claim. Pixels of the 256-colour format are indices
// into it, so changing an entry recolours every pixel that holds it.
#pragma once

#include <array>
#include <cstdint>

#include "gdi/core/rgb.h"
#include "gdi/palette/logical_palette.h"

namespace platform::gdi {

class HardwarePalette {
  public:
    HardwarePalette();

    static constexpr int size = 256;
    static constexpr int first_free = 10;
    static constexpr int end_free = 246;

    Rgb color(uint32_t index) const { return colors_[index & 0xFF]; }
    // The hardware index of the static colour nearest to `wanted`.
    uint32_t nearest_static(Rgb wanted) const;

    // Maps every unmapped entry of the palette: PC_RESERVED entries always get a free entry of
    // their own; others reuse an identical static colour first. A foreground palette first takes
    // back the free entries other palettes hold. When no free entry is left an entry shares the
    // nearest static colour. Returns how many hardware entries changed.
    uint16_t realize(LogicalPalette& palette, bool background);
    // Gives back the palette's free entries (their colours stay on screen until reused).
    void release(LogicalPalette& palette);
    // Shows the entry's current colour in its hardware entry, if it holds one of its own.
    bool animate(const LogicalPalette& palette, size_t entry);

    // Changes whenever any colour that drawing resolves to may have changed.
    uint64_t generation() const { return generation_; }
    void note_change() { ++generation_; }

  private:
    int claim_free_entry(LogicalPalette& palette);

    std::array<Rgb, size> colors_{};
    std::array<LogicalPalette*, size> owners_{};
    uint64_t generation_ = 0;
};

}  // namespace platform::gdi
