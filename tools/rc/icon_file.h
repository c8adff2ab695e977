// An ICO file split into what a module stores: one RT_ICON resource per image and the
// RT_GROUP_ICON directory that lists the images by their ordinals:
//   u16 0, u16 1 (icons), u16 count, then per image 14 bytes:
//   u8 width, height, colour count, 0, u16 planes, bit count, u32 byte size, u16 ordinal
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "compile_error.h"

namespace rc {

struct IconResources {
    std::vector<std::vector<std::byte>> images;
    std::vector<std::byte> group_directory;
};

// The images get the ordinals first_ordinal, first_ordinal + 1, ...
IconResources icon_resources_from_file(std::span<const std::byte> file, uint16_t first_ordinal,
                                       const SourceLocation& where, const std::string& file_name);

}  // namespace rc
