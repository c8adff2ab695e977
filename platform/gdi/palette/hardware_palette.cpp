/*
 * Shares the display's colour entries among logical palettes. realize claims free entries and
 * records the mapping on both sides: owners_ here and the hardware index in the palette. release
 * undoes both, and animate recolours an entry only while its palette still owns it. Each of these
 * advances the generation when it may have altered what a colour resolves to.
 */
#include "gdi/palette/hardware_palette.h"

#include "gdi/palette/standard_colors.h"

namespace platform::gdi {

namespace {

uint32_t static_index_of_default_entry(size_t entry) {
    // Entries 0–9 stay in place and 10–19 move to the top: 10 becomes 246, 19 becomes 255.
    return uint32_t(entry < 10 ? entry : entry + 236);
}

}  // namespace

HardwarePalette::HardwarePalette() {
    for (size_t i = 0; i < default_palette_colors.size(); ++i) {
        colors_[static_index_of_default_entry(i)] = default_palette_colors[i];
    }
}

uint32_t HardwarePalette::nearest_static(Rgb wanted) const {
    return static_index_of_default_entry(nearest_of(default_palette_colors, wanted));
}

uint16_t HardwarePalette::realize(LogicalPalette& palette, bool background) {
    if (palette.is_default()) {
        return 0;
    }
    if (!background) {
        for (int i = first_free; i < end_free; ++i) {
            // Releasing an owner clears all its entries at once, so later turns of the loop find
            // them free.
            if (owners_[i] && owners_[i] != &palette) {
                release(*owners_[i]);
            }
        }
    }
    uint16_t changed = 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        // Mapped entries keep their place, so realising the same palette again claims nothing new.
        if (palette.hardware_index(i) != LogicalPalette::unmapped) {
            continue;
        }
        Rgb wanted = palette.color(i);
        bool reserved = palette.entry(i).peFlags & PC_RESERVED;
        uint32_t static_match = nearest_static(wanted);
        // A reserved entry must not share a static colour here, because animate works only on an
        // entry the palette owns.
        if (!reserved && colors_[static_match] == wanted) {
            palette.map(i, int(static_match));
            continue;
        }
        int slot = claim_free_entry(palette);
        if (slot < 0) {
            palette.map(i, int(static_match));
            continue;
        }
        colors_[slot] = wanted;
        palette.map(i, slot);
        ++changed;
    }
    note_change();
    return changed;
}

int HardwarePalette::claim_free_entry(LogicalPalette& palette) {
    for (int i = first_free; i < end_free; ++i) {
        if (!owners_[i]) {
            owners_[i] = &palette;
            return i;
        }
    }
    return -1;
}

void HardwarePalette::release(LogicalPalette& palette) {
    for (LogicalPalette*& owner : owners_) {
        if (owner == &palette) {
            owner = nullptr;
        }
    }
    palette.unmap_all();
    note_change();
}

bool HardwarePalette::animate(const LogicalPalette& palette, size_t entry) {
    int slot = palette.hardware_index(entry);
    // Unmapped is −1 and fails the range test before it can index owners_; entries sharing a
    // static colour fail it too.
    if (slot < first_free || slot >= end_free || owners_[slot] != &palette) {
        return false;
    }
    colors_[slot] = palette.color(entry);
    note_change();
    return true;
}

}  // namespace platform::gdi
