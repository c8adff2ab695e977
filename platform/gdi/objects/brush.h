// A brush as created: solid or hollow, with a colour reference resolved when drawing. Brushes
// are never dithered: they paint the nearest solid colour.
#pragma once

#include <cstdio>

#include "gdi/objects/gdi_object.h"
#include "win16/gdi_objects.h"

namespace platform::gdi {

class Brush final : public GdiObject {
  public:
    Brush(UINT style, COLORREF color)
        : GdiObject(HandleType::Brush), style_(style), color_(color) {}

    bool paints() const { return style_ != BS_NULL; }
    UINT style() const { return style_; }
    COLORREF color() const { return color_; }
    std::string describe() const override {
        char text[64];
        std::snprintf(text, sizeof text, " (style %u, colour 0x%08X)", unsigned(style_), color_);
        return label("brush") + text;
    }

  private:
    UINT style_;
    COLORREF color_;
};

}  // namespace platform::gdi
