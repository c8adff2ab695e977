/*
 * Turns a device context's current state into journal data. journal_entry fills the common part
 * and leaves pen and brush unset, for note_pen and note_brush to add.
 */
#include "gdi/journal/journal_entry.h"

#include <cstdio>

namespace platform::gdi {

JournalEntry journal_entry(const DeviceContext& dc, const char* call, std::vector<int32_t> args) {
    JournalEntry entry;
    entry.call = call;
    entry.dc = dc.handle();
    if (const Bitmap* bitmap = dc.bitmap()) {
        char name[24];
        std::snprintf(name, sizeof name, "bitmap 0x%04X", bitmap->handle());
        entry.target = name;
    } else {
        entry.target = "screen";
    }
    entry.args = std::move(args);
    // record_now runs the caller's `complete` after this, so a call with another raster operation
    // can overwrite the mode.
    entry.mode = dc.modes.rop2;
    entry.clip_region = dc.clipped();
    return entry;
}

JournalColor journal_color(DeviceContext& dc, COLORREF color) {
    return {color, dc.value_of(color)};
}

void note_pen(JournalEntry& entry, DeviceContext& dc) {
    // For a pen that does not draw, the colour stays empty and the width 0.
    if (dc.pen().draws()) {
        entry.pen = journal_color(dc, dc.pen().color());
        entry.pen_width = dc.pen().width();
    }
}

void note_brush(JournalEntry& entry, DeviceContext& dc) {
    if (dc.brush().paints()) {
        entry.brush = journal_color(dc, dc.brush().color());
    }
}

}  // namespace platform::gdi
