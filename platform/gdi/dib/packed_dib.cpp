/*
 * Splits one block into a DIB's layout and the bytes after its rows, leaving the pixels where they
 * lie. The header's first DWORD selects the core or the info form, and table_shape sizes the
 * colour table for that form. An adjusted copy of header and table goes to read_dib_layout, and
 * the stride and height it returns are checked against the bytes left.
 */
#include "gdi/dib/packed_dib.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::gdi {

namespace {

struct TableShape {
    size_t entries = 0;
    size_t entry_size = 0;
};

TableShape table_shape(const BITMAPINFOHEADER& header) {
    int bits = header.biBitCount * header.biPlanes;
    if (bits > 8) {
        return {0, sizeof(RGBQUAD)};
    }
    size_t full = size_t(1) << bits;
    // A count of 0 or one beyond the depth's maximum means a full table: at 4 bits, 0 or 20 gives
    // 16 entries and 10 gives 10.
    return {header.biClrUsed != 0 && header.biClrUsed < full ? header.biClrUsed : full,
            sizeof(RGBQUAD)};
}

TableShape table_shape(const BITMAPCOREHEADER& header) {
    int bits = header.bcBitCount * header.bcPlanes;
    return {bits > 8 ? 0 : size_t(1) << bits, sizeof(RGBTRIPLE)};
}

}  // namespace

std::optional<PackedDib> read_packed_dib(std::span<const std::byte> block, DibHeight height) {
    DWORD header_size = 0;
    if (block.size() < sizeof header_size) {
        return std::nullopt;
    }
    std::memcpy(&header_size, block.data(), sizeof header_size);
    bool core = header_size == sizeof(BITMAPCOREHEADER);
    if ((!core && header_size < sizeof(BITMAPINFOHEADER)) || header_size > block.size()) {
        return std::nullopt;
    }
    TableShape table;
    if (core) {
        BITMAPCOREHEADER header{};
        std::memcpy(&header, block.data(), sizeof header);
        table = table_shape(header);
    } else {
        BITMAPINFOHEADER header{};
        std::memcpy(&header, block.data(), sizeof header);
        table = table_shape(header);
    }
    // For example, an info header of 40 bytes with 16 colours gives 40 + 16 * 4 = 104, a core
    // header with 2 colours 12 + 2 * 3 = 18.
    size_t prefix = header_size + table.entries * table.entry_size;
    if (prefix > block.size()) {
        return std::nullopt;
    }
    // An aligned copy of header and table: the block may lie at any address.
    std::vector<uint32_t> copy((std::max(prefix, sizeof(BITMAPINFO)) + 3) / 4);
    std::memcpy(copy.data(), block.data(), prefix);
    auto& info = *reinterpret_cast<BITMAPINFO*>(copy.data());
    if (!core) {
        if (height == DibHeight::IconPair) {
            info.bmiHeader.biHeight /= 2;
        }
        // The stored size is dropped, since it need not match the halved height.
        info.bmiHeader.biSizeImage = 0;
    } else if (height == DibHeight::IconPair) {
        return std::nullopt;
    }
    std::span<const std::byte> rows = block.subspan(prefix);
    // With no bytes left for rows the block's start stands in as the pixel pointer; the size test
    // below then refuses any layout that needs pixels.
    std::optional<DibLayout> layout =
        read_dib_layout(info, rows.empty() ? block.data() : rows.data(), DIB_RGB_COLORS);
    if (!layout) {
        return std::nullopt;
    }
    size_t pixel_bytes = layout->stride * size_t(layout->height);
    if (pixel_bytes > rows.size()) {
        return std::nullopt;
    }
    return PackedDib{std::move(*layout), rows.subspan(pixel_bytes)};
}

}  // namespace platform::gdi
