/*
 * Turns a cursor group into a hot spot and a size in two steps: the directory yields an ordinal,
 * and the ordinal finds the image in the same module's resources. Sizes are checked before bytes
 * are read, and a failed check ends in nullopt. Only the picture's dimensions are kept, not its
 * pixels.
 */
#include "user/cursor/cursor_resource.h"

#include "gdi/icon/icon_picture.h"
#include "kernel/resources/resource_image_format.h"
#include "user/window/system_metrics.h"
#include "win16/window.h"

namespace platform {

namespace {

constexpr size_t header_size = 6;
constexpr size_t entry_size = 14;
constexpr size_t hotspot_size = 4;
constexpr uint16_t cursor_directory = 2;

// Little-endian: bytes 20 00 (hex) give 32. The caller must make sure that at + 1 is inside the
// span.
uint16_t word_at(std::span<const std::byte> bytes, size_t at) {
    return static_cast<uint16_t>(std::to_integer<unsigned>(bytes[at]) |
                                 std::to_integer<unsigned>(bytes[at + 1]) << 8);
}

// The RT_CURSOR ordinal of the entry to show.
std::optional<uint16_t> chosen_ordinal(std::span<const std::byte> group) {
    if (group.size() < header_size || word_at(group, 0) != 0 ||
        word_at(group, 2) != cursor_directory) {
        return std::nullopt;
    }
    size_t count = word_at(group, 4);
    // Two entries need 6 + 2 * 14 = 34 bytes; a shorter group is refused whole.
    if (count == 0 || group.size() < header_size + count * entry_size) {
        return std::nullopt;
    }
    auto entry = [&](size_t i) { return group.subspan(header_size + i * entry_size, entry_size); };
    for (size_t i = 0; i < count; ++i) {
        // Only the width is compared, and the first match wins.
        if (word_at(entry(i), 0) == system_metric(SM_CXCURSOR)) {
            return word_at(entry(i), 12);
        }
    }
    return word_at(entry(0), 12);
}

}  // namespace

std::optional<CursorImage> cursor_from_group(const ResourceDirectory& resources,
                                             std::span<const std::byte> group) {
    std::optional<uint16_t> ordinal = chosen_ordinal(group);
    if (!ordinal) {
        return std::nullopt;
    }
    const ResourceEntry* image =
        resources.find(ResourceKey(resource_type::cursor), ResourceKey(*ordinal));
    // The size check must precede the subspan below, which may not start past the end.
    if (!image || image->data.size() < hotspot_size) {
        return std::nullopt;
    }
    std::optional<gdi::IconPicture> picture =
        gdi::decode_icon_image(image->data.subspan(hotspot_size));
    if (!picture) {
        return std::nullopt;
    }
    return CursorImage{{static_cast<int16_t>(word_at(image->data, 0)),
                        static_cast<int16_t>(word_at(image->data, 2))},
                       picture->width,
                       picture->height};
}

}  // namespace platform
