// A cursor as a module stores it: an RT_GROUP_CURSOR directory (u16 0, u16 2, u16 count, then
// 14-byte entries: u16 width, u16 height with the mask, u16 planes, u16 bit count, u32 size,
// u16 RT_CURSOR ordinal) naming RT_CURSOR images, each its hot spot (u16 x, u16 y) followed by an
// icon-style image.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "kernel/resources/resource_directory.h"
#include "win16/geometry.h"

namespace platform {

struct CursorImage {
    POINT hotspot;
    int width = 0;
    int height = 0;
};

// The group's image of the display's cursor size (the first one when none is), or nothing when
// the group or that image is malformed.
std::optional<CursorImage> cursor_from_group(const ResourceDirectory& resources,
                                             std::span<const std::byte> group);

}  // namespace platform
