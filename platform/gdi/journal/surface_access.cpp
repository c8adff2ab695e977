/*
 * Finds the surface behind a handle. The pointer leads into the live object, so it must not be
 * kept past that object's life.
 */
#include "gdi/journal/surface_access.h"

#include "gdi/api/gdi_access.h"

namespace platform::gdi {

const Surface* surface_of(HDC hdc) {
    const DeviceContext* dc = find_dc(hdc);
    return dc ? dc->target().surface : nullptr;
}

const Surface* surface_of(HBITMAP bitmap) {
    const Bitmap* found = find_object<Bitmap>(bitmap.value(), HandleType::Bitmap);
    return found ? &found->surface() : nullptr;
}

}  // namespace platform::gdi
