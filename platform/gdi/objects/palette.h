// A logical palette object.
#pragma once

#include <cstdio>

#include "gdi/objects/gdi_object.h"
#include "gdi/palette/logical_palette.h"

namespace platform::gdi {

// Wraps a LogicalPalette as an object behind a handle and lends it out by reference.
// HardwarePalette records that palette's address as owner of claimed entries, so they must be
// released before this object dies.
class Palette final : public GdiObject {
  public:
    explicit Palette(LogicalPalette palette)
        : GdiObject(HandleType::Palette), palette_(std::move(palette)) {}

    LogicalPalette& palette() { return palette_; }
    const LogicalPalette& palette() const { return palette_; }
    std::string describe() const override {
        char text[32];
        std::snprintf(text, sizeof text, " (%zu entries)", palette_.size());
        return label("palette") + text;
    }

  private:
    LogicalPalette palette_;
};

}  // namespace platform::gdi
