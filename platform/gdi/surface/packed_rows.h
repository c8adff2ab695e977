// Device-bitmap bits as programs hand them over: rows top first, each padded to 16 bits, pixels
// packed most significant bits first (1 and 4 bits), one byte (8 bits) or blue, green, red bytes
// (24 bits).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "gdi/surface/surface.h"

namespace platform::gdi {

size_t packed_row_bytes(int32_t width, PixelFormat format);

// `bits` holds exactly height × packed_row_bytes bytes.
void unpack_rows(Surface& surface, std::span<const uint8_t> bits);

}  // namespace platform::gdi
