// A resolved pen or brush: the pixel value it paints and the draw mode it paints with.
#pragma once

#include <cstdint>

namespace platform::gdi {

struct Stroke {
    uint32_t value = 0;
    int rop2 = 13;  // R2_COPYPEN
    int32_t width = 1;
};

struct Fill {
    uint32_t value = 0;
    int rop2 = 13;
};

}  // namespace platform::gdi
