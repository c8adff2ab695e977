/*
 * Validates the directory shared by icon and cursor files and returns a view of each image, in
 * file order. The checks build on one another: header, count, ordinals, directory length, then
 * each image's range. The first problem throws, so a returned list is complete and never empty.
 */
#include "image_directory.h"

#include "little_endian.h"

namespace rc {

namespace {

constexpr size_t file_header_size = 6;
constexpr size_t file_entry_size = 16;

}  // namespace

std::vector<DirectoryImage> read_image_directory(std::span<const std::byte> file, uint16_t type,
                                                 uint32_t minimum_image_size,
                                                 uint16_t first_ordinal,
                                                 const SourceLocation& where,
                                                 const std::string& file_name) {
    const bool icons = type == icon_file_type;
    const auto fail = [&](const std::string& problem) {
        throw CompileError(where,
                           (icons ? "icon file '" : "cursor file '") + file_name + "' " + problem);
    };
    // The size test comes first so that the reads after it stay inside the file.
    if (file.size() < file_header_size || read_u16(file, 0) != 0 || read_u16(file, 2) != type) {
        fail(icons ? "is not an ICO file" : "is not a CUR file");
    }
    const uint16_t count = read_u16(file, 4);
    if (count == 0) {
        fail("holds no images");
    }
    // From first ordinal 65530, 6 images end at 65535 and fit, while 7 do not.
    if (uint32_t{first_ordinal} + count - 1 > UINT16_MAX) {
        fail("has more images than a module can number");
    }
    if (file.size() < file_header_size + size_t{count} * file_entry_size) {
        fail("is cut short inside its directory");
    }
    std::vector<DirectoryImage> images;
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = file_header_size + size_t{i} * file_entry_size;
        const uint32_t size = read_u32(file, entry + 8);
        // Held in 64 bits so that offset + size cannot wrap and pass the range check.
        const uint64_t offset = read_u32(file, entry + 12);
        if (size < minimum_image_size || offset + size > file.size()) {
            fail("has image " + std::to_string(i + 1) + " outside the file");
        }
        // The span points into the caller's buffer, which must outlive the result.
        images.push_back({entry, file.subspan(static_cast<size_t>(offset), size)});
    }
    return images;
}

}  // namespace rc
