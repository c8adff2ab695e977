/*
 * Reads a DIB's header into a layout that can be indexed by row and pixel. The header size picks
 * the format, then dimensions and depth are checked before the stride is computed, because the
 * count of readable rows and the expansion of run-length codes come after it and need valid sizes.
 * The colour table is read last, from just behind the header.
 */
#include "gdi/dib/dib_layout.h"

#include <algorithm>
#include <cstring>

#include "gdi/dib/dib_rle.h"

namespace platform::gdi {

namespace {

constexpr int32_t max_dib_side = 32767;

bool supported_depth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

// The table entries: 2^bits for the old header, biClrUsed (when set and smaller) for the new.
size_t table_size(int bits, DWORD colors_used) {
    if (bits > 8) {
        return 0;
    }
    // At 8 bits, a `colors_used` of 0 gives 256 entries, 16 gives 16, and 300 is cut to 256.
    size_t full = size_t(1) << bits;
    return colors_used != 0 ? std::min<size_t>(colors_used, full) : full;
}

void read_table(DibLayout& layout, const uint8_t* table, size_t count, size_t entry_size,
                UINT color_use) {
    for (size_t i = 0; i < count; ++i) {
        // Palette references take 2 bytes each with either header; colour entries take 3 or 4
        // bytes, blue first.
        const uint8_t* entry = table + i * (color_use == DIB_PAL_COLORS ? 2 : entry_size);
        if (color_use == DIB_PAL_COLORS) {
            uint16_t index = 0;
            std::memcpy(&index, entry, sizeof index);
            layout.palette_refs.push_back(index);
        } else {
            layout.colors.push_back({entry[2], entry[1], entry[0]});
        }
    }
}

// Plain rows; or runs of 8-bit or 4-bit indices, bottom row first, in a block of known size.
bool readable_compression(const BITMAPINFOHEADER& header) {
    if (header.biCompression == BI_RGB) {
        return true;
    }
    int bits = header.biBitCount * header.biPlanes;
    bool runs = (header.biCompression == BI_RLE8 && bits == 8) ||
                (header.biCompression == BI_RLE4 && bits == 4);
    // The size bounds the reading of the codes, so with 0 there would be nothing to expand.
    return runs && header.biHeight > 0 && header.biSizeImage > 0;
}

}  // namespace

size_t dib_stride(int32_t width, int bits_per_pixel) {
    // Bits are rounded up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, which take 4
    // units or 16 bytes.
    return (size_t(width) * size_t(bits_per_pixel) + 31) / 32 * 4;
}

uint32_t DibLayout::index_at(size_t memory_row, int32_t x) const {
    const uint8_t* row = pixels + memory_row * stride;
    switch (bits_per_pixel) {
        case 1:
            return (row[x / 8] >> (7 - x % 8)) & 1;
        case 4:
            return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
        case 8:
            return row[x];
        default: {
            const uint8_t* p = row + 3 * x;
            return RGB(p[2], p[1], p[0]);
        }
    }
}

std::optional<DibLayout> read_dib_layout(const BITMAPINFO& info, const void* bits, UINT color_use) {
    DibLayout layout;
    const auto* base = reinterpret_cast<const uint8_t*>(&info);
    DWORD header_size = info.bmiHeader.biSize;
    size_t entry_size = 0;
    size_t entries = 0;
    size_t block_size = 0;
    if (header_size == sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER core{};
        std::memcpy(&core, base, sizeof core);
        layout.width = core.bcWidth;
        layout.height = core.bcHeight;
        layout.bits_per_pixel = core.bcBitCount * core.bcPlanes;
        entry_size = sizeof(RGBTRIPLE);
        entries = table_size(layout.bits_per_pixel, 0);
    } else if (header_size >= sizeof(BITMAPINFOHEADER)) {
        const BITMAPINFOHEADER& header = info.bmiHeader;
        // INT32_MIN has no positive counterpart, so negating it below would overflow.
        if (!readable_compression(header) || header.biHeight == INT32_MIN) {
            return std::nullopt;
        }
        layout.width = header.biWidth;
        layout.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
        layout.top_down = header.biHeight < 0;
        layout.bits_per_pixel = header.biBitCount * header.biPlanes;
        entry_size = sizeof(RGBQUAD);
        entries = table_size(layout.bits_per_pixel, header.biClrUsed);
        block_size = header.biSizeImage;
    } else {
        return std::nullopt;
    }
    if (!supported_depth(layout.bits_per_pixel) || layout.width <= 0 || layout.height <= 0 ||
        layout.width > max_dib_side || layout.height > max_dib_side || !bits) {
        return std::nullopt;
    }
    layout.stride = dib_stride(layout.width, layout.bits_per_pixel);
    layout.pixels = static_cast<const uint8_t*>(bits);
    // Only whole rows count: a 1000-byte block with a 16-byte stride holds 62. When the header
    // gives no size, the block is taken to hold the full height.
    layout.readable_rows =
        block_size ? std::min(size_t(layout.height), block_size / layout.stride) : layout.height;
    // The size of the codes says nothing about rows, so the count above is replaced: expansion
    // gives the full height whatever the codes cover. Copies of the layout share the expanded
    // buffer, so `pixels` stays valid in them.
    if (header_size >= sizeof(BITMAPINFOHEADER) && info.bmiHeader.biCompression != BI_RGB) {
        layout.expanded = std::make_shared<const std::vector<uint8_t>>(expand_rle(
            layout.pixels, block_size, layout.width, layout.height, layout.bits_per_pixel));
        layout.pixels = layout.expanded->data();
        layout.readable_rows = size_t(layout.height);
    }
    // The size stated in the header, not that of the struct, finds the table behind longer headers
    // too.
    read_table(layout, base + header_size, entries, entry_size, color_use);
    return layout;
}

}  // namespace platform::gdi
