/*
 * Creates logical palettes, selects them into contexts, and reads, edits or animates their
 * entries, with the screen's hardware palette behind them. Handles are resolved first, and a
 * failed lookup ends the call before anything changes. Entry ranges go through clamped_count, so a
 * range running past the end is shortened rather than refused. The calls that change entries
 * finish with note_change on the screen palette, because colours already resolved through it may
 * be stale.
 */
#include <algorithm>
#include <span>

#include "gdi/api/gdi_access.h"
#include "gdi/palette/device_colors.h"
#include "win16/gdi_palette.h"

using namespace platform::gdi;
using platform::HandleType;

namespace {

constexpr WORD palette_version = 0x300;
constexpr WORD max_palette_entries = 1024;

Palette* find_palette(HPALETTE palette) {
    return find_object<Palette>(palette.value(), HandleType::Palette);
}

// The part of [start, start + count) inside the palette.
size_t clamped_count(const LogicalPalette& palette, UINT start, UINT count) {
    // Testing start first keeps the unsigned subtraction from wrapping. With 16 entries, start 10
    // and count 20 give 6, while start 16 gives 0.
    return start >= palette.size() ? 0 : std::min<size_t>(count, palette.size() - start);
}

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palVersion != palette_version || palette->palNumEntries == 0 ||
        palette->palNumEntries > max_palette_entries) {
        return HPALETTE();
    }
    // The entries follow the header in the caller's memory, so palNumEntries must match what is
    // really there.
    const PALETTEENTRY* first = palette->palPalEntry;
    LogicalPalette entries(std::span(first, palette->palNumEntries));
    Palette* created = objects().adopt(std::make_unique<Palette>(std::move(entries)));
    return HPALETTE(created ? created->handle() : 0);
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL force_background) {
    DeviceContext* dc = find_dc(hdc);
    Palette* next = find_palette(palette);
    if (!dc || !next) {
        return HPALETTE();
    }
    // The handle returned is that of the palette selected before, which the caller can pass back
    // later to restore it.
    return HPALETTE(dc->select(*next, force_background != FALSE).handle());
}

UINT RealizePalette(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc || !screen().is_palette_device()) {
        return 0;
    }
    return dc->hardware().realize(dc->palette().palette(), dc->background_palette());
}

BOOL UnrealizeObject(HGDIOBJ object) {
    GdiObject* found = objects().find_any(object.value());
    if (!found) {
        return FALSE;
    }
    // For a palette, its tie to the screen palette is released while the object itself stays in
    // the table. A brush reports success with nothing done, and other types fail.
    if (found->type() == HandleType::Palette) {
        screen().palette().release(static_cast<Palette&>(*found).palette());
        return TRUE;
    }
    return found->type() == HandleType::Brush ? TRUE : FALSE;
}

BOOL AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
    Palette* found = find_palette(palette);
    if (!found || !entries) {
        return FALSE;
    }
    LogicalPalette& logical = found->palette();
    size_t changed = clamped_count(logical, start, count);
    for (size_t i = 0; i < changed; ++i) {
        size_t index = start + i;
        PALETTEENTRY entry = logical.entry(index);
        // Entries without PC_RESERVED are skipped, yet the call still returns TRUE.
        if (!(entry.peFlags & PC_RESERVED)) {
            continue;
        }
        // The colour comes from the caller but the flags come from the palette, so animating an
        // entry cannot clear its own PC_RESERVED mark.
        logical.set_color(index,
                          {entries[i].peRed, entries[i].peGreen, entries[i].peBlue, entry.peFlags});
        screen().palette().animate(logical, index);
    }
    screen().palette().note_change();
    return TRUE;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
    Palette* found = find_palette(palette);
    if (!found || !entries) {
        return 0;
    }
    size_t copied = clamped_count(found->palette(), start, count);
    for (size_t i = 0; i < copied; ++i) {
        entries[i] = found->palette().entry(start + i);
    }
    return UINT(copied);
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
    Palette* found = find_palette(palette);
    if (!found || !entries) {
        return 0;
    }
    size_t copied = clamped_count(found->palette(), start, count);
    for (size_t i = 0; i < copied; ++i) {
        // The whole entry is replaced, flags included, and unlike AnimatePalette no entry is
        // pushed to the screen here.
        found->palette().set_entry(start + i, entries[i]);
    }
    screen().palette().note_change();
    return UINT(copied);
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
    Palette* found = find_palette(palette);
    // An unknown handle also gives 0, which callers cannot tell from a match at the first entry.
    return found ? UINT(found->palette().nearest(Rgb::of(color))) : 0;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries) {
    if (!find_dc(hdc) || !entries || !screen().is_palette_device() ||
        start >= HardwarePalette::size) {
        return 0;
    }
    // The earlier test of start guarantees at least one entry remains, so the difference is
    // positive.
    UINT copied = UINT(std::min<int>(count, HardwarePalette::size - start));
    for (UINT i = 0; i < copied; ++i) {
        Rgb color = screen().palette().color(start + i);
        entries[i] = {color.red, color.green, color.blue, 0};
    }
    return copied;
}

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = find_dc(hdc);
    // The colour is converted to the target's pixel value and back, which yields what the surface
    // can really show.
    return dc ? dc->shown_color(dc->value_of(color)) : CLR_INVALID;
}
