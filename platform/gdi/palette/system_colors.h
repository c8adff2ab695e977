// The session's table of system colours.
#pragma once

#include <array>

#include "win16/gdi_syscolors.h"

namespace platform {
class Session;
}

namespace platform::gdi {

class SystemColors {
  public:
    static constexpr size_t count = COLOR_BTNHIGHLIGHT + 1;

    explicit SystemColors(Session&);

    // 0 for an unknown index; setting one is refused (false).
    COLORREF get(int index) const;
    bool set(int index, COLORREF color);

  private:
    std::array<COLORREF, count> colors_;
};

}  // namespace platform::gdi
