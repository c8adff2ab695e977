/*
 * Carries out block transfers, copying or combining pixels between contexts under a ternary raster
 * operation. The public calls pack their arguments into one request for a shared routine, which
 * looks up the contexts, journals the call, resolves the brush and maps the origins to surface
 * coordinates before the raster layer handles the pixels. Whether a source context or a brush is
 * needed depends on the raster code alone, so BitBlt with BLACKNESS succeeds with a null source.
 */
#include <optional>

#include <cstdio>

#include "gdi/api/gdi_access.h"
#include "gdi/journal/journal_entry.h"
#include "gdi/raster/block_transfer.h"
#include "win16/gdi_blit.h"

using namespace platform::gdi;

namespace {

struct Transfer {
    const char* call;
    SignedBox dest;
    HDC source_dc;
    SignedBox source;
    DWORD rop;
};

// The brush as the pattern of a raster operation; none (nothing is drawn) for a hollow brush.
std::optional<uint32_t> pattern_of(DeviceContext& dc, uint8_t code) {
    // Zero here stands in for a pattern that is not used; it differs from the empty result, which
    // makes transfer stop without drawing.
    if (!rop3_uses_pattern(code)) {
        return 0;
    }
    std::optional<Fill> fill = dc.fill();
    if (!fill) {
        return std::nullopt;
    }
    return fill->value;
}

BOOL transfer(HDC dest_dc, const Transfer& request) {
    DeviceContext* dest = find_dc(dest_dc);
    if (!dest) {
        return FALSE;
    }
    uint8_t code = rop3_code(request.rop);
    // Journalled before the source lookup, so a call that then fails for a bad source handle still
    // leaves a record.
    record_call(*dest, request.call,
                {request.dest.x, request.dest.y, request.dest.width, request.dest.height,
                 request.source.x, request.source.y, request.source.width, request.source.height},
                [&](JournalEntry& entry) {
                    entry.mode = int(request.rop);
                    if (rop3_uses_pattern(code)) {
                        note_brush(entry, *dest);
                    }
                    if (rop3_uses_source(code)) {
                        char source[16];
                        std::snprintf(source, sizeof source, "dc 0x%04X",
                                      request.source_dc.value());
                        entry.text = source;
                    }
                });
    DeviceContext* source = rop3_uses_source(code) ? find_dc(request.source_dc) : nullptr;
    if (rop3_uses_source(code) && !source) {
        return FALSE;
    }
    std::optional<uint32_t> pattern = pattern_of(*dest, code);
    // A hollow brush counts as success: nothing is painted, yet the caller gets TRUE.
    if (!pattern) {
        return TRUE;
    }
    Point at = dest->to_surface(request.dest.x, request.dest.y);
    // Only the origin is mapped; width and height keep the caller's values and signs.
    SignedBox box{at.x, at.y, request.dest.width, request.dest.height};
    Painter painter = dest->painter();
    if (!source) {
        transfer_block(painter, box, nullptr, *pattern, code);
        return TRUE;
    }
    const DrawingTarget& from = source->target();
    // The first two colours come from the destination context and the third from the source
    // context, each translated by its own context's value_of.
    ConversionColors colors{dest->value_of(dest->modes.text_color),
                            dest->value_of(dest->modes.background_color),
                            source->value_of(source->modes.background_color)};
    PixelConversion conversion(from.surface->format(), dest->target().surface->format(), colors,
                               dest->hardware());
    Point source_at = source->to_surface(request.source.x, request.source.y);
    BlockSource block{*from.surface,
                      from.visible,
                      {source_at.x, source_at.y, request.source.width, request.source.height},
                      conversion};
    transfer_block(painter, box, &block, *pattern, code);
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int source_x, int source_y,
            DWORD rop) {
    return transfer(
        dest, {"BitBlt", {x, y, width, height}, source, {source_x, source_y, width, height}, rop});
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int source_x,
                int source_y, int source_width, int source_height, DWORD rop) {
    return transfer(dest, {"StretchBlt",
                           {x, y, width, height},
                           source,
                           {source_x, source_y, source_width, source_height},
                           rop});
}

BOOL PatBlt(HDC dest, int x, int y, int width, int height, DWORD rop) {
    // Refused before transfer is reached, so SRCCOPY, for instance, returns FALSE and leaves no
    // journal entry.
    if (rop3_uses_source(rop3_code(rop))) {
        return FALSE;
    }
    return transfer(dest, {"PatBlt", {x, y, width, height}, HDC(), {}, rop});
}
