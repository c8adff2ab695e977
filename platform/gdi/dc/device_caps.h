// GetDeviceCaps answers for the display: every context reports the display's capabilities.
#pragma once

#include "gdi/core/display_config.h"

namespace platform::gdi {

// 0 for an index with no meaning here.
int device_caps(const DisplayConfig& display, int index);

}  // namespace platform::gdi
