// A BMP file turned into a bitmap resource: the header, colour table and pixels without the
// 14-byte file header. The file is checked first, so a truncated or inconsistent file is
// reported here instead of being read past its end when the program loads the bitmap.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "compile_error.h"

namespace rc {

std::vector<std::byte> bitmap_resource_from_file(std::span<const std::byte> file,
                                                 const SourceLocation& where,
                                                 const std::string& file_name);

}  // namespace rc
