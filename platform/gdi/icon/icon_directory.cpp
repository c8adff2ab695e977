/*
 * Parses the image list at the head of an ICO file or an icon group and ranks its images for a
 * screen. Both formats pass through read_directory, which varies the entry size, the width of the
 * last field and whether that field is checked as a file offset. One bad entry drops the whole
 * list. best_icon_image returns an index into such a list.
 */
#include "gdi/icon/icon_directory.h"

#include <cstdlib>
#include <tuple>

namespace platform::gdi {

namespace {

constexpr size_t header_size = 6;

// Little-endian and byte by byte, so alignment does not matter: 34 12 gives 0x1234. The caller
// must have checked that both bytes exist.
uint16_t word_at(std::span<const std::byte> bytes, size_t at) {
    return uint16_t(std::to_integer<unsigned>(bytes[at]) | std::to_integer<unsigned>(bytes[at + 1])
                                                               << 8);
}

uint32_t dword_at(std::span<const std::byte> bytes, size_t at) {
    return uint32_t(word_at(bytes, at)) | uint32_t(word_at(bytes, at + 2)) << 16;
}

int side(std::byte value) {
    unsigned pixels = std::to_integer<unsigned>(value);
    return pixels == 0 ? 256 : int(pixels);
}

// Bits per pixel from the entry, or from its colour count where the bit count is left 0.
int depth_of(unsigned bit_count, unsigned color_count) {
    if (bit_count != 0) {
        return int(bit_count);
    }
    // Two colours give 1 bit and sixteen give 4; any other count, 0 included, gives 8.
    return color_count == 2 ? 1 : color_count == 16 ? 4 : 8;
}

std::optional<std::vector<IconImageEntry>> read_directory(std::span<const std::byte> block,
                                                          size_t entry_size, bool file) {
    if (block.size() < header_size || word_at(block, 0) != 0 || word_at(block, 2) != 1) {
        return std::nullopt;
    }
    size_t count = word_at(block, 4);
    // One check covers all reads in the loop: two file entries need 6 + 2 * 16 = 38 bytes.
    if (count == 0 || header_size + count * entry_size > block.size()) {
        return std::nullopt;
    }
    std::vector<IconImageEntry> entries;
    for (size_t i = 0; i < count; ++i) {
        size_t at = header_size + i * entry_size;
        IconImageEntry entry{
            side(block[at]), side(block[at + 1]),
            depth_of(word_at(block, at + 6), std::to_integer<unsigned>(block[at + 2])),
            dword_at(block, at + 8), file ? dword_at(block, at + 12) : word_at(block, at + 12)};
        // The size is compared with what remains after the offset, because adding two 32-bit
        // fields could wrap. In a 100-byte file, offset 60 with size 50 fails, as only 40 bytes
        // remain.
        if (file && (entry.location > block.size() || entry.size > block.size() - entry.location)) {
            return std::nullopt;
        }
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace

std::optional<std::vector<IconImageEntry>> read_ico_directory(std::span<const std::byte> file) {
    return read_directory(file, 16, true);
}

std::optional<std::vector<IconImageEntry>> read_icon_group(std::span<const std::byte> group) {
    return read_directory(group, 14, false);
}

size_t best_icon_image(std::span<const IconImageEntry> entries, int screen_bits) {
    auto rank = [screen_bits](const IconImageEntry& entry) {
        int size_distance = std::abs(entry.width - 32) + std::abs(entry.height - 32);
        bool fits = entry.bits_per_pixel <= screen_bits;
        // Lower is better: fitting depths deepest first, then too-deep ones shallowest first.
        int depth_rank = fits ? -entry.bits_per_pixel : entry.bits_per_pixel;
        // Tuples compare left to right. On an 8-bit screen, 32 × 32 images of 4, 8 and 24 bits
        // rank (0, false, -4), (0, false, -8) and (0, true, 24), so the 8-bit one wins.
        return std::make_tuple(size_distance, !fits, depth_rank);
    };
    size_t best = 0;
    for (size_t i = 1; i < entries.size(); ++i) {
        if (rank(entries[i]) < rank(entries[best])) {
            best = i;
        }
    }
    return best;
}

}  // namespace platform::gdi
