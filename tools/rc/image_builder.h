// Lays resources out as a module's resource image (the layout is described in
// kernel/resources/resource_image_format.h). A named resource also gets an ordinal, the lowest
// number that no other resource of its type uses, so it can be found by name and by number.
#pragma once

#include <cstddef>
#include <vector>

#include "resource.h"

namespace rc {

std::vector<std::byte> build_image(const std::vector<Resource>& resources);

}  // namespace rc
