/*
 * Moves pixels between device-independent bitmaps in the caller's memory and GDI surfaces, in
 * either direction. Setting and stretching parse the header into a layout, build a colour mapping
 * for the target format and decode rows; reading back fills in the caller's header and colour
 * table, then encodes rows. Row order needs care throughout, because a bottom-up DIB stores its
 * lowest row first while surfaces count from the top. SetDIBits and GetDIBits refuse a bitmap
 * selected into a context, whereas StretchDIBits draws on the context's own surface.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdi/api/gdi_access.h"
#include "gdi/dib/dib_colors.h"
#include "gdi/dib/dib_encoder.h"
#include "gdi/dib/dib_layout.h"
#include "gdi/journal/journal_entry.h"
#include "gdi/raster/block_transfer.h"
#include "win16/gdi_dib.h"

using namespace platform::gdi;
using platform::HandleType;

namespace {

// A bitmap that DIB conversion may touch: it exists and no context has it selected.
Bitmap* unselected_bitmap(HBITMAP bitmap) {
    Bitmap* found = find_object<Bitmap>(bitmap.value(), HandleType::Bitmap);
    return found && !found->selected() ? found : nullptr;
}

// The picture's rows a block transfer reads when it maps `height` destination rows onto the
// source rows from `top` (`source_height` of them, a negative count measuring upwards), as the
// transfer's stretching does: source offset floor(d × source size / destination size).
std::vector<bool> sampled_rows(int32_t picture_height, int32_t top, int32_t source_height,
                               int32_t height) {
    // A negative picture height gives an empty list instead of wrapping to a huge size.
    std::vector<bool> rows(size_t(std::max(picture_height, 0)), false);
    // With top 10 and source_height -4, the range starts at 6 and spans rows 6 to 9.
    int64_t start = source_height >= 0 ? top : int64_t(top) + source_height;
    int64_t size = std::abs(int64_t(source_height));
    int64_t destination = std::abs(int64_t(height));
    for (int64_t d = 0; d < destination; ++d) {
        // Eight source rows shrunk to four destination rows mark offsets 0, 2, 4 and 6. The 64-bit
        // arithmetic keeps the product from overflowing, and a zero destination height never
        // enters the loop, so it never divides.
        int64_t row = start + d * size / destination;
        if (row >= 0 && row < picture_height) {
            rows[size_t(row)] = true;
        }
    }
    return rows;
}

}  // namespace

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start_row, UINT rows, const void* bits,
              const BITMAPINFO* info, UINT color_use) {
    DeviceContext* dc = find_dc(hdc);
    Bitmap* target = unselected_bitmap(bitmap);
    if (!dc || !target || !info) {
        return 0;
    }
    std::optional<DibLayout> layout = read_dib_layout(*info, bits, color_use);
    if (!layout) {
        return 0;
    }
    Surface& surface = target->surface();
    DibColors colors(*layout, surface.format(), dc->palette().palette(), dc->hardware());
    DibRowDecoder decoder(*layout, colors);
    // The caller's block holds scan lines start_row … start_row + rows − 1, counted from the
    // bottom of a bottom-up DIB.
    size_t buffer_rows = std::min<size_t>(rows, layout->readable_rows);
    // The narrower of the two widths, so the span taken from a row never exceeds the surface.
    // Surface columns beyond the DIB's width keep their pixels.
    int32_t width = std::min(layout->width, surface.width());
    int set = 0;
    for (size_t k = 0; k < buffer_rows; ++k) {
        int64_t scan = int64_t(start_row) + int64_t(k);
        int64_t y = layout->top_down ? scan : int64_t(layout->height) - 1 - scan;
        if (y < 0 || y >= surface.height()) {
            continue;
        }
        decoder.decode(k, surface.row(int32_t(y)).first(size_t(width)));
        ++set;
    }
    return set;
}

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start_row, UINT rows, void* bits, BITMAPINFO* info,
              UINT color_use) {
    DeviceContext* dc = find_dc(hdc);
    Bitmap* source = unselected_bitmap(bitmap);
    if (!dc || !source || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) ||
        color_use != DIB_RGB_COLORS) {
        return 0;
    }
    BITMAPINFOHEADER& header = info->bmiHeader;
    // The caller chooses the depth through biBitCount and the row order through the sign of
    // biHeight. That sign has to be read before biHeight is overwritten below.
    int depth = header.biBitCount;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24) {
        return 0;
    }
    const Surface& surface = source->surface();
    bool top_down = header.biHeight < 0;
    size_t stride = dib_stride(surface.width(), depth);
    header.biWidth = surface.width();
    header.biHeight = top_down ? -surface.height() : surface.height();
    header.biPlanes = 1;
    header.biCompression = BI_RGB;
    // The size describes the whole bitmap, even when fewer rows are requested.
    header.biSizeImage = DWORD(stride * size_t(surface.height()));
    header.biClrUsed = 0;
    std::vector<Rgb> table = dib_table(depth, dc->hardware());
    // The colour table starts biSize bytes into the caller's structure and is written even when
    // bits is null, so the caller must provide room for it in either case.
    auto* entries = reinterpret_cast<uint8_t*>(info) + header.biSize;
    for (Rgb color : table) {
        RGBQUAD quad{color.blue, color.green, color.red, 0};
        std::memcpy(entries, &quad, sizeof quad);
        entries += sizeof quad;
    }
    // A query without a buffer gets the completed header and the bitmap's height.
    if (!bits) {
        return surface.height();
    }
    DibEncoder encoder(surface, depth, dc->hardware());
    auto* out = static_cast<uint8_t*>(bits);
    int copied = 0;
    for (int64_t scan = start_row; scan < int64_t(start_row) + rows && scan < surface.height();
         ++scan) {
        int32_t y = int32_t(top_down ? scan : surface.height() - 1 - scan);
        encoder.encode_row(y, {out + size_t(scan - start_row) * stride, stride});
        ++copied;
    }
    return copied;
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int source_x, int source_y,
                  int source_width, int source_height, const void* bits, const BITMAPINFO* info,
                  UINT color_use, DWORD rop) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc || !info) {
        return 0;
    }
    std::optional<DibLayout> layout = read_dib_layout(*info, bits, color_use);
    if (!layout) {
        return 0;
    }
    PixelFormat format = dc->target().surface->format();
    // Bottom-up DIBs measure the source rectangle from their bottom row.
    int32_t top = layout->top_down ? source_y : layout->height - source_y - source_height;
    // A picture shrunk on its way (a screen saver stretching one picture to every size) is read
    // at one source row per destination row: only those rows are decoded.
    std::vector<bool> rows = sampled_rows(layout->height, top, source_height, height);
    DecodedDib decoded =
        decode_dib(*layout, DibColors(*layout, format, dc->palette().palette(), dc->hardware()),
                   format, &rows);
    // Decoding already produced the target's format, so the conversion has the same format on both
    // sides and these colours are only there to satisfy its constructor.
    ConversionColors unused{};
    PixelConversion identity(format, format, unused, dc->hardware());
    BlockSource source{
        decoded.surface, decoded.readable, {source_x, top, source_width, source_height}, identity};
    record_call(*dc, "StretchDIBits",
                {x, y, width, height, source_x, source_y, source_width, source_height},
                [rop](JournalEntry& entry) { entry.mode = int(rop); });
    Point at = dc->to_surface(x, y);
    Painter painter = dc->painter();
    uint8_t code = rop3_code(rop);
    // A hollow brush supplies 0 as the pattern instead of ending the call, so a plain copy of the
    // picture still appears.
    std::optional<Fill> brush = dc->fill();
    transfer_block(painter, {at.x, at.y, width, height}, &source, brush ? brush->value : 0, code);
    return std::abs(height);
}
