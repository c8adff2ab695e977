// A CUR file split into what a module stores: one RT_CURSOR resource per image (the hot spot's
// u16 x and y, then the image as the file holds it) and the RT_GROUP_CURSOR directory that lists
// the images by their ordinals:
//   u16 0, u16 2 (cursors), u16 count, then per image 14 bytes:
//   u16 width, u16 height (twice the cursor's, as the image's header gives it), u16 planes,
//   u16 bit count, u32 byte size of the resource, u16 ordinal
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "compile_error.h"

namespace rc {

struct CursorResources {
    std::vector<std::vector<std::byte>> images;
    std::vector<std::byte> group_directory;
};

// The images get the ordinals first_ordinal, first_ordinal + 1, ...
CursorResources cursor_resources_from_file(std::span<const std::byte> file, uint16_t first_ordinal,
                                           const SourceLocation& where,
                                           const std::string& file_name);

}  // namespace rc
