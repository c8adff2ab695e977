// A palette a program creates (or the default palette): its entries, and where each entry sits
// in the hardware palette once realised.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gdi/core/rgb.h"
#include "win16/gdi_types.h"

namespace platform::gdi {

class LogicalPalette {
  public:
    explicit LogicalPalette(std::span<const PALETTEENTRY> entries);
    // The stock palette: the 20 static colours, permanently mapped to their hardware entries.
    static LogicalPalette make_default();

    bool is_default() const { return default_; }
    size_t size() const { return entries_.size(); }
    const PALETTEENTRY& entry(size_t i) const { return entries_[i]; }
    Rgb color(size_t i) const;
    // Changes the entry; it loses its hardware entry (the next realisation maps it again).
    void set_entry(size_t i, const PALETTEENTRY& entry);
    // Changes the colour only, keeping the hardware entry (palette animation).
    void set_color(size_t i, const PALETTEENTRY& entry);
    size_t nearest(Rgb wanted) const;

    static constexpr int unmapped = -1;
    int hardware_index(size_t i) const { return hardware_[i]; }
    void map(size_t i, int hardware_index) { hardware_[i] = hardware_index; }
    void unmap(size_t i);
    void unmap_all();

  private:
    std::vector<PALETTEENTRY> entries_;
    std::vector<Rgb> colors_;
    std::vector<int> hardware_;
    bool default_ = false;
};

}  // namespace platform::gdi
