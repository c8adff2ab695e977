// The directories that list an icon's images: an ICO file's (16-byte entries giving each image's
// offset in the file) and an RT_GROUP_ICON resource's (14-byte entries giving each image's
// RT_ICON ordinal). Both start with the words 0, 1 and the image count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::gdi {

struct IconImageEntry {
    int width = 0;  // 256 where the directory says 0
    int height = 0;
    int bits_per_pixel = 0;
    uint32_t size = 0;
    uint32_t location = 0;  // file offset, or resource ordinal
};

// Nothing unless the header is an icon directory with at least one image whose entries all lie
// inside the block (and, for a file, each image inside the file).
std::optional<std::vector<IconImageEntry>> read_ico_directory(std::span<const std::byte> file);
std::optional<std::vector<IconImageEntry>> read_icon_group(std::span<const std::byte> group);

// The image to show: the size nearest 32 × 32, then the deepest not beyond the screen's bits
// per pixel (the shallowest when all are deeper), the first of equals. `entries` is not empty.
size_t best_icon_image(std::span<const IconImageEntry> entries, int screen_bits);

}  // namespace platform::gdi
