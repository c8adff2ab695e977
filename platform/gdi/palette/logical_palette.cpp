/*
 * Keeps three parallel vectors with one element per entry: the raw entry, its colour and its
 * hardware index. Entries start unmapped, and HardwarePalette fills in the indices when it
 * realises the palette.
 */
#include "gdi/palette/logical_palette.h"

#include "gdi/palette/standard_colors.h"

namespace platform::gdi {

LogicalPalette::LogicalPalette(std::span<const PALETTEENTRY> entries)
    : entries_(entries.begin(), entries.end()), hardware_(entries.size(), unmapped) {
    for (const PALETTEENTRY& e : entries_) {
        colors_.push_back({e.peRed, e.peGreen, e.peBlue});
    }
}

LogicalPalette LogicalPalette::make_default() {
    std::vector<PALETTEENTRY> entries;
    for (Rgb c : default_palette_colors) {
        entries.push_back({c.red, c.green, c.blue, 0});
    }
    LogicalPalette palette(entries);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Must agree with where HardwarePalette puts its static colours: entry 10 sits at 246.
        palette.hardware_[i] = int(i < 10 ? i : i + 236);
    }
    palette.default_ = true;
    return palette;
}

Rgb LogicalPalette::color(size_t i) const {
    return colors_[i];
}

void LogicalPalette::set_entry(size_t i, const PALETTEENTRY& entry) {
    set_color(i, entry);
    // realize skips mapped entries, so without this the old hardware colour would go on showing.
    unmap(i);
}

void LogicalPalette::set_color(size_t i, const PALETTEENTRY& entry) {
    entries_[i] = entry;
    colors_[i] = {entry.peRed, entry.peGreen, entry.peBlue};
}

size_t LogicalPalette::nearest(Rgb wanted) const {
    return nearest_of(colors_, wanted);
}

void LogicalPalette::unmap(size_t i) {
    // The default palette's mapping is permanent, so unmap_all leaves it untouched too.
    if (!default_) {
        hardware_[i] = unmapped;
    }
}

void LogicalPalette::unmap_all() {
    for (size_t i = 0; i < hardware_.size(); ++i) {
        unmap(i);
    }
}

}  // namespace platform::gdi
