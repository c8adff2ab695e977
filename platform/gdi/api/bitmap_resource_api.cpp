/*
 * Turns a bitmap resource of a module into a GDI bitmap: the resource's packed DIB is parsed,
 * decoded into a temporary surface in the chosen pixel format, and copied row by row into a newly
 * created bitmap object.
 */
#include "gdi/api/gdi_access.h"
#include "gdi/dib/dib_colors.h"
#include "gdi/dib/packed_dib.h"
#include "kernel/resources/module_resources.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_resources.h"
#include "win16/resource.h"

using namespace platform::gdi;
using platform::HandleType;
using platform::ModuleResources;
using platform::Session;

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) {
    if (!module || !name) {
        return HBITMAP();
    }
    auto& resources = Session::current().service<ModuleResources>();
    const platform::ResourceEntry* entry =
        resources.entry(module, FindResource(module, name, RT_BITMAP));
    std::optional<PackedDib> dib = entry ? read_packed_dib(entry->data) : std::nullopt;
    if (!dib) {
        return HBITMAP();
    }
    // A 1-bit DIB stays monochrome and any other depth takes the screen's format; these are the
    // two formats select_bitmap accepts for a memory context.
    PixelFormat format = dib->layout.bits_per_pixel == 1 ? PixelFormat::Mono : screen().format();
    auto* palette = objects().find<Palette>(objects().stock(DEFAULT_PALETTE), HandleType::Palette);
    DecodedDib decoded =
        decode_dib(dib->layout,
                   DibColors(dib->layout, format, palette->palette(), screen().palette()), format);
    HBITMAP bitmap = CreateBitmap(decoded.surface.width(), decoded.surface.height(), 1,
                                  UINT(bits_per_pixel(format)), nullptr);
    Bitmap* created = find_object<Bitmap>(bitmap.value(), HandleType::Bitmap);
    if (!created) {
        return HBITMAP();
    }
    // The bitmap was created with the decoded surface's size and format, so whole rows copy
    // without conversion.
    for (int32_t y = 0; y < decoded.surface.height(); ++y) {
        auto source = decoded.surface.row(y);
        std::copy(source.begin(), source.end(), created->surface().row(y).begin());
    }
    return bitmap;
}
