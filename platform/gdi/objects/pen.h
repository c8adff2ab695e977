// A pen as created: style, width and colour reference; the colour is resolved when drawing.
#pragma once

#include <cstdio>

#include "gdi/objects/gdi_object.h"
#include "win16/gdi_objects.h"

namespace platform::gdi {

class Pen final : public GdiObject {
  public:
    Pen(int style, int width, COLORREF color)
        : GdiObject(HandleType::Pen), style_(style), width_(width < 1 ? 1 : width), color_(color) {}

    bool draws() const { return style_ != PS_NULL; }
    int style() const { return style_; }
    int width() const { return width_; }
    COLORREF color() const { return color_; }
    std::string describe() const override {
        char text[64];
        std::snprintf(text, sizeof text, " (style %d, width %d, colour 0x%08X)", style_, width_,
                      color_);
        return label("pen") + text;
    }

  private:
    int style_;
    int width_;
    COLORREF color_;
};

}  // namespace platform::gdi
