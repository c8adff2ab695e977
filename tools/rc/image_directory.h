// The directory that ICO and CUR files share: a 6-byte header (u16 0, u16 type, u16 count) and a
// 16-byte entry per image whose last two u32 are the image's byte size and file offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "compile_error.h"

namespace rc {

struct DirectoryImage {
    size_t entry;                      // offset of the image's directory entry in the file
    std::span<const std::byte> bytes;  // the image as the file holds it
};

inline constexpr uint16_t icon_file_type = 1;
inline constexpr uint16_t cursor_file_type = 2;
inline constexpr uint32_t info_header_size = 40;

// The images of a file of that type, each checked to lie inside the file and to be at least
// `minimum_image_size` bytes (at least 1); a CompileError naming the file (as "icon file 'X'" / "cursor file
// 'X'") otherwise. Their ordinals first_ordinal, first_ordinal + 1, ... must fit 16 bits.
std::vector<DirectoryImage> read_image_directory(std::span<const std::byte> file, uint16_t type,
                                                 uint32_t minimum_image_size,
                                                 uint16_t first_ordinal,
                                                 const SourceLocation& where,
                                                 const std::string& file_name);

}  // namespace rc
