#include "cursor_file.h"

#include "little_endian.h"

namespace rc {

namespace {

constexpr size_t file_header_size = 6;
constexpr size_t file_entry_size = 16;
constexpr uint16_t cursor_file_type = 2;
constexpr uint32_t info_header_size = 40;

}  // namespace

CursorResources cursor_resources_from_file(std::span<const std::byte> file, uint16_t first_ordinal,
                                           const SourceLocation& where,
                                           const std::string& file_name) {
    const auto fail = [&](const std::string& problem) {
        throw CompileError(where, "cursor file '" + file_name + "' " + problem);
    };
    if (file.size() < file_header_size || read_u16(file, 0) != 0 ||
        read_u16(file, 2) != cursor_file_type) {
        fail("is not a CUR file");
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
    CursorResources result;
    ByteWriter group;
    group.u16(0);
    group.u16(cursor_file_type);
    group.u16(count);
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = file_header_size + size_t{i} * file_entry_size;
        const uint32_t size = read_u32(file, entry + 8);
        const uint64_t offset = read_u32(file, entry + 12);
        if (size < info_header_size || offset + size > file.size()) {
            fail("has image " + std::to_string(i + 1) + " outside the file");
        }
        const auto image = file.subspan(static_cast<size_t>(offset), size);
        if (read_u32(image, 0) != info_header_size) {
            fail("has image " + std::to_string(i + 1) + " without a bitmap header");
        }
        group.u16(static_cast<uint16_t>(read_u32(image, 4)));
        group.u16(static_cast<uint16_t>(read_u32(image, 8)));
        group.u16(read_u16(image, 12));
        group.u16(read_u16(image, 14));
        group.u32(size + 4);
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
