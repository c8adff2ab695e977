/*
 * Chains directory reader, image choice and decoder for each source. A group's entry leads to a
 * separate resource, an ICO file's entry to a byte range of the same file.
 */
#include "gdi/icon/icon_sources.h"

#include "gdi/icon/icon_directory.h"

namespace platform::gdi {

namespace {

constexpr uint16_t icon_type = 3;  // RT_ICON

}  // namespace

std::optional<IconPicture> icon_from_group(const ResourceDirectory& resources,
                                           std::span<const std::byte> group, int screen_bits) {
    std::optional<std::vector<IconImageEntry>> entries = read_icon_group(group);
    if (!entries) {
        return std::nullopt;
    }
    // The index is valid because a directory that parses has at least one entry.
    const IconImageEntry& chosen = (*entries)[best_icon_image(*entries, screen_bits)];
    // The cast loses nothing, as a group's location was read from a 16-bit field.
    const ResourceEntry* image =
        resources.find(ResourceKey(icon_type), ResourceKey(uint16_t(chosen.location)));
    return image ? decode_icon_image(image->data) : std::nullopt;
}

std::optional<IconPicture> icon_from_ico_file(std::span<const std::byte> file, int screen_bits) {
    std::optional<std::vector<IconImageEntry>> entries = read_ico_directory(file);
    if (!entries) {
        return std::nullopt;
    }
    const IconImageEntry& chosen = (*entries)[best_icon_image(*entries, screen_bits)];
    // subspan needs a range inside the file, which read_ico_directory has checked for each entry.
    return decode_icon_image(file.subspan(chosen.location, chosen.size));
}

}  // namespace platform::gdi
