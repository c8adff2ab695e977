/*
 * Turns handles into entries of a shared object table and back, to look up, describe, delete and
 * create pens, brushes and bitmaps. The create functions check their arguments, then give a new
 * object to objects().adopt, which takes ownership; a null result becomes a zero handle. GetObject
 * finds the entry, builds a description for its type and leaves the size query or truncated copy
 * to copy_description. Both bitmap creators go through make_bitmap, so one set of size limits
 * holds for them.
 */
#include <algorithm>
#include <cstring>
#include <optional>

#include "gdi/api/gdi_access.h"
#include "gdi/objects/region.h"
#include "gdi/surface/packed_rows.h"
#include "win16/gdi_objects.h"

using namespace platform::gdi;
using platform::HandleType;

HGDIOBJ GetStockObject(int id) {
    uint16_t handle = objects().stock(id);
    return HGDIOBJ(HPEN(handle));
}

BOOL DeleteObject(HGDIOBJ object) {
    // A stock object counts as success for the caller, while an object still selected in a context
    // is refused just like an unknown handle.
    switch (objects().delete_object(object.value())) {
        case GdiObjects::DeleteResult::Deleted:
        case GdiObjects::DeleteResult::Stock:
            return TRUE;
        case GdiObjects::DeleteResult::Selected:
        case GdiObjects::DeleteResult::NotFound:
            return FALSE;
    }
    return FALSE;
}

namespace {

template <typename Description>
int copy_description(const Description& description, int size, void* buffer) {
    if (!buffer) {
        return int(sizeof description);
    }
    // The comparison is signed, so a negative size stays negative and is caught below instead of
    // becoming a huge memcpy length. A buffer smaller than the description gets its leading bytes,
    // and the return value tells how many.
    int copied = std::min(size, int(sizeof description));
    if (copied <= 0) {
        return 0;
    }
    std::memcpy(buffer, &description, size_t(copied));
    return copied;
}

BITMAP describe(const Bitmap& bitmap) {
    const Surface& surface = bitmap.surface();
    return {0,
            int16_t(surface.width()),
            int16_t(surface.height()),
            int16_t(packed_row_bytes(surface.width(), surface.format())),
            1,
            BYTE(bits_per_pixel(surface.format())),
            nullptr};
}

}  // namespace

int GetObject(HGDIOBJ object, int size, void* buffer) {
    GdiObject* found = objects().find_any(object.value());
    if (!found) {
        return 0;
    }
    switch (found->type()) {
        case HandleType::Bitmap:
            return copy_description(describe(static_cast<Bitmap&>(*found)), size, buffer);
        case HandleType::Pen: {
            const Pen& pen = static_cast<Pen&>(*found);
            LOGPEN description{UINT(pen.style()), {int16_t(pen.width()), 0}, pen.color()};
            return copy_description(description, size, buffer);
        }
        case HandleType::Brush: {
            const Brush& brush = static_cast<Brush&>(*found);
            return copy_description(LOGBRUSH{brush.style(), brush.color(), 0}, size, buffer);
        }
        case HandleType::Font:
            return copy_description(static_cast<Font&>(*found).description(), size, buffer);
        case HandleType::Palette:
            // A palette is described by its entry count alone, as one WORD; the temporary lives
            // until the copy has finished.
            return copy_description(WORD(static_cast<Palette&>(*found).palette().size()), size,
                                    buffer);
        default:
            return 0;
    }
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_NULL || width < 0) {
        return HPEN();
    }
    Pen* pen = objects().adopt(std::make_unique<Pen>(style, width, color));
    return HPEN(pen ? pen->handle() : 0);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    return pen ? CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : HPEN();
}

HBRUSH CreateSolidBrush(COLORREF color) {
    Brush* brush = objects().adopt(std::make_unique<Brush>(BS_SOLID, color));
    return HBRUSH(brush ? brush->handle() : 0);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    // Styles other than solid and null are refused here, before an object is made.
    if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) {
        return HBRUSH();
    }
    Brush* created = objects().adopt(std::make_unique<Brush>(brush->lbStyle, brush->lbColor));
    return HBRUSH(created ? created->handle() : 0);
}

namespace {

// Bitmaps larger than this are refused rather than exhausting memory.
constexpr int64_t max_bitmap_pixels = int64_t(8192) * 8192;

Bitmap* make_bitmap(int width, int height, PixelFormat format) {
    // The sides are tested first, and the product is taken in 64 bits so that it cannot overflow.
    // For example, 32767 x 2048 is 67,106,816 pixels and passes the 67,108,864 limit, but 32767 x
    // 2049 is refused.
    if (width <= 0 || height <= 0 || width > INT16_MAX || height > INT16_MAX ||
        int64_t(width) * height > max_bitmap_pixels) {
        return nullptr;
    }
    return objects().adopt(std::make_unique<Bitmap>(width, height, format));
}

std::optional<PixelFormat> format_of_depth(unsigned bits) {
    switch (bits) {
        case 1:
            return PixelFormat::Mono;
        case 4:
            return PixelFormat::Color16;
        case 8:
            return PixelFormat::Color256;
        case 24:
            return PixelFormat::TrueColor;
        default:
            return std::nullopt;
    }
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    DeviceContext* dc = find_dc(hdc);
    // A null handle is allowed and falls back to the screen's format below; a non-null handle that
    // finds no context is an error.
    if (hdc && !dc) {
        return HBITMAP();
    }
    // A zero side gives a 1 x 1 monochrome bitmap rather than a failure; a negative side goes on
    // to make_bitmap and fails there.
    if (width == 0 || height == 0) {
        return CreateBitmap(1, 1, 1, 1, nullptr);
    }
    PixelFormat format = dc ? dc->target().surface->format() : screen().format();
    Bitmap* bitmap = make_bitmap(width, height, format);
    return HBITMAP(bitmap ? bitmap->handle() : 0);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
    // The product of planes and bits picks the format, so 4 planes of 1 bit and 1 plane of 4 bits
    // both give Color16.
    std::optional<PixelFormat> format = format_of_depth(unsigned(planes) * bits_per_pixel);
    Bitmap* bitmap = format ? make_bitmap(width, height, *format) : nullptr;
    if (!bitmap) {
        return HBITMAP();
    }
    if (bits) {
        // A non-null bitmap implies that the format has a value and both sides are positive, so
        // the size is well defined. The caller's buffer must hold this many bytes, as nothing here
        // can check its length.
        size_t size = packed_row_bytes(width, *format) * size_t(height);
        unpack_rows(bitmap->surface(), {static_cast<const uint8_t*>(bits), size});
    }
    return HBITMAP(bitmap->handle());
}
