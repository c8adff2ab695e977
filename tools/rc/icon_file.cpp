#include "icon_file.h"

#include "image_directory.h"
#include "little_endian.h"

namespace rc {

IconResources icon_resources_from_file(std::span<const std::byte> file, uint16_t first_ordinal,
                                       const SourceLocation& where, const std::string& file_name) {
    const std::vector<DirectoryImage> images =
        read_image_directory(file, icon_file_type, 1, first_ordinal, where, file_name);
    IconResources result;
    ByteWriter group;
    group.u16(0);
    group.u16(icon_file_type);
    group.u16(static_cast<uint16_t>(images.size()));
    for (uint16_t i = 0; i < images.size(); ++i) {
        const size_t entry = images[i].entry;
        const std::span<const std::byte> image = images[i].bytes;
        const auto size = static_cast<uint32_t>(image.size());
        // The directory's planes and bit count are often left 0 in files; the image's own
        // header has the true values, which a loader needs to pick the best image.
        const bool has_info_header =
            size >= info_header_size && read_u32(image, 0) == info_header_size;
        for (size_t field = 0; field < 4; ++field) {
            group.bytes(file.subspan(entry + field, 1));
        }
        group.u16(has_info_header ? read_u16(image, 12) : read_u16(file, entry + 4));
        group.u16(has_info_header ? read_u16(image, 14) : read_u16(file, entry + 6));
        group.u32(size);
        group.u16(static_cast<uint16_t>(first_ordinal + i));
        result.images.emplace_back(image.begin(), image.end());
    }
    result.group_directory = group.take();
    return result;
}

}  // namespace rc
