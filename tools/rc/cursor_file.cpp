/*
 * Builds the group directory and the separate cursor resources side by side from the images of one
 * CUR file. Sizes, planes and bit count come from each image's bitmap header, while the hot spot
 * comes from the file's directory entry.
 */
#include "cursor_file.h"

#include "image_directory.h"
#include "little_endian.h"

namespace rc {

CursorResources cursor_resources_from_file(std::span<const std::byte> file, uint16_t first_ordinal,
                                           const SourceLocation& where,
                                           const std::string& file_name) {
    // The minimum size of 40 bytes keeps the header reads below inside the image, and the ordinal
    // check done there keeps first_ordinal + i within 16 bits.
    const std::vector<DirectoryImage> images = read_image_directory(
        file, cursor_file_type, info_header_size, first_ordinal, where, file_name);
    CursorResources result;
    ByteWriter group;
    group.u16(0);
    group.u16(cursor_file_type);
    group.u16(static_cast<uint16_t>(images.size()));
    for (uint16_t i = 0; i < images.size(); ++i) {
        const size_t entry = images[i].entry;
        const std::span<const std::byte> image = images[i].bytes;
        if (read_u32(image, 0) != info_header_size) {
            throw CompileError(where, "cursor file '" + file_name + "' has image " +
                                          std::to_string(i + 1) + " without a bitmap header");
        }
        group.u16(static_cast<uint16_t>(read_u32(image, 4)));
        group.u16(static_cast<uint16_t>(read_u32(image, 8)));
        group.u16(read_u16(image, 12));
        group.u16(read_u16(image, 14));
        // The 4 extra bytes are the hot spot written before the image, so a 744-byte image is
        // listed as 748.
        group.u32(static_cast<uint32_t>(image.size() + 4));
        group.u16(static_cast<uint16_t>(first_ordinal + i));
        ByteWriter resource;
        resource.u16(read_u16(file, entry + 4));
        resource.u16(read_u16(file, entry + 6));
        resource.bytes(image);
        result.images.push_back(resource.take());
    }
    result.group_directory = group.take();
    return result;
}

}  // namespace rc
