// Logical palettes and the display's hardware palette.
#pragma once

#include "win16/gdi_types.h"

HPALETTE CreatePalette(const LOGPALETTE* palette);
// The palette it replaces; a background palette takes only hardware entries no other palette
// holds.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL force_background);
// Maps the selected palette into the hardware palette; the number of entries that changed.
UINT RealizePalette(HDC hdc);
// A palette forgets its mapping, so the next RealizePalette maps it afresh.
BOOL UnrealizeObject(HGDIOBJ object);
// Changes the PC_RESERVED entries in the range, and at once their hardware entries.
BOOL AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries);
// The colour the device shows for the request.
COLORREF GetNearestColor(HDC hdc, COLORREF color);
