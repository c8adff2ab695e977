/*
 * Expands one stored icon image into a colour and a mask byte per pixel. read_packed_dib checks
 * the picture's rows and hands back the bytes after them, which are read here as one-bit mask rows
 * with a stride of their own.
 */
#include "gdi/icon/icon_picture.h"

#include "gdi/dib/packed_dib.h"

namespace platform::gdi {

std::optional<IconPicture> decode_icon_image(std::span<const std::byte> image) {
    std::optional<PackedDib> dib = read_packed_dib(image, DibHeight::IconPair);
    if (!dib) {
        return std::nullopt;
    }
    const DibLayout& layout = dib->layout;
    size_t mask_stride = dib_stride(layout.width, 1);
    if (mask_stride * size_t(layout.height) > dib->rest.size()) {
        return std::nullopt;
    }
    IconPicture picture{layout.width, layout.height, {}, {}};
    picture.colors.reserve(size_t(layout.width) * size_t(layout.height));
    picture.mask.reserve(picture.colors.capacity());
    const auto* mask_rows = reinterpret_cast<const uint8_t*>(dib->rest.data());
    for (int32_t y = 0; y < layout.height; ++y) {
        // The mask is stored in the same row order as the picture, so one row index serves both.
        size_t memory_row = layout.memory_row_of(y);
        const uint8_t* mask_row = mask_rows + memory_row * mask_stride;
        for (int32_t x = 0; x < layout.width; ++x) {
            uint32_t index = layout.index_at(memory_row, x);
            // Without a colour table the pixel value itself is the colour; an index past a short
            // table takes entry 0.
            Rgb color = layout.colors.empty()          ? Rgb::of(index)
                        : index < layout.colors.size() ? layout.colors[index]
                                                       : layout.colors[0];
            picture.colors.push_back(color);
            // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
            picture.mask.push_back((mask_row[x / 8] >> (7 - x % 8)) & 1);
        }
    }
    return picture;
}

}  // namespace platform::gdi
