// A DIB held in one block — header, colour table, then the rows — as bitmap and icon resources
// store it. Every part must lie inside the block; a truncated or malformed block is refused.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "gdi/dib/dib_layout.h"

namespace platform::gdi {

struct PackedDib {
    DibLayout layout;                 // its pixels point into the block
    std::span<const std::byte> rest;  // what follows the rows (an icon's mask)
};

// Icon images give twice the picture's height in their header (picture and mask).
enum class DibHeight : uint8_t { AsStored, IconPair };

std::optional<PackedDib> read_packed_dib(std::span<const std::byte> block,
                                         DibHeight height = DibHeight::AsStored);

}  // namespace platform::gdi
