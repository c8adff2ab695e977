// Icons from where they are stored: an icon group of a module's resources (its images are the
// module's RT_ICON resources named by ordinal) or an ICO file. Of several images the one
// best_icon_image picks is decoded.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "gdi/icon/icon_picture.h"
#include "kernel/resources/resource_directory.h"

namespace platform::gdi {

std::optional<IconPicture> icon_from_group(const ResourceDirectory& resources,
                                           std::span<const std::byte> group, int screen_bits);
std::optional<IconPicture> icon_from_ico_file(std::span<const std::byte> file, int screen_bits);

}  // namespace platform::gdi
