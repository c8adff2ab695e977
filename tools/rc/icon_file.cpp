#include "icon_file.h"

#include "little_endian.h"

namespace rc {

namespace {

constexpr size_t file_header_size = 6;
constexpr size_t file_entry_size = 16;
constexpr uint16_t icon_file_type = 1;
constexpr uint32_t info_header_size = 40;

}  // namespace

IconResources icon_resources_from_file(std::span<const std::byte> file, uint16_t first_ordinal,
                                       const SourceLocation& where, const std::string& file_name) {
    const auto fail = [&](const std::string& problem) {
        throw CompileError(where, "icon file '" + file_name + "' " + problem);
    };
    if (file.size() < file_header_size || read_u16(file, 0) != 0 ||
        read_u16(file, 2) != icon_file_type) {
        fail("is not an ICO file");
    }
    const uint16_t count = read_u16(file, 4);
    if (count == 0) {
        fail("holds no images");
    }
    if (uint32_t{first_ordinal} + count - 1 > UINT16_MAX) {
        fail("has more images than a module can number");
    }
    if (file.size() < file_header_size + size_t{count} * file_entry_size) {
        fail("is cut short inside its directory");
    }
    IconResources result;
    ByteWriter group;
    group.u16(0);
    group.u16(icon_file_type);
    group.u16(count);
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = file_header_size + size_t{i} * file_entry_size;
        const uint32_t size = read_u32(file, entry + 8);
        const uint64_t offset = read_u32(file, entry + 12);
        if (size == 0 || offset + size > file.size()) {
            fail("has image " + std::to_string(i + 1) + " outside the file");
        }
        const auto image = file.subspan(static_cast<size_t>(offset), size);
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
