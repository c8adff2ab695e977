// Device pixels to DIB rows for a fixed colour table: black and white for 1 bit, the 16
// standard colours for 4 bits, the hardware palette for 8 bits, and plain colours for 24 bits.
// Each pixel takes the table entry nearest to the colour it shows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gdi/core/rgb.h"
#include "gdi/palette/hardware_palette.h"
#include "gdi/surface/surface.h"

namespace platform::gdi {

std::vector<Rgb> dib_table(int bits_per_pixel, const HardwarePalette& hardware);

class DibEncoder {
  public:
    DibEncoder(const Surface& surface, int bits_per_pixel, const HardwarePalette& hardware);
    // Writes surface row y into `out` (one padded DIB row).
    void encode_row(int32_t y, std::span<uint8_t> out) const;

  private:
    uint32_t index_of(uint32_t value) const;

    const Surface& surface_;
    int bits_;
    const HardwarePalette& hardware_;
    std::vector<Rgb> table_;
    std::vector<uint32_t> index_of_value_;  // for index formats: every pixel value's entry
};

}  // namespace platform::gdi
