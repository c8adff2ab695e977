// A region object: a pixel set in the coordinates it was created with.
#pragma once

#include "gdi/objects/gdi_object.h"
#include "gdi/raster/span_rows.h"

namespace platform::gdi {

class Region final : public GdiObject {
  public:
    explicit Region(SpanRows pixels) : GdiObject(HandleType::Region), pixels_(std::move(pixels)) {}

    const SpanRows& pixels() const { return pixels_; }
    std::string describe() const override { return label("region"); }

  private:
    SpanRows pixels_;
};

}  // namespace platform::gdi
