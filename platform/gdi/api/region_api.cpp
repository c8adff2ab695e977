/*
 * Creates rectangular and elliptic regions as span rows owned by the object table, and answers hit
 * tests and bounding box queries on them. Creation runs from box_of to a shape to adopt_region,
 * and the indirect forms only unpack a RECT first.
 */
#include "gdi/api/gdi_access.h"
#include "gdi/objects/region.h"
#include "gdi/raster/region_kind.h"
#include "win16/gdi_region.h"

using namespace platform::gdi;
using platform::HandleType;

namespace {

HRGN adopt_region(SpanRows pixels) {
    Region* region = objects().adopt(std::make_unique<Region>(std::move(pixels)));
    return HRGN(region ? region->handle() : 0);
}

// Coordinates are the platform's 16-bit integers.
Rect box_of(int left, int top, int right, int bottom) {
    // Narrowing happens before the sides are ordered, so a wrapped value can swap them: left 0 and
    // right 40000 become 0 and -25536, then -25536 to 0.
    return Rect{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)}.normalized();
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return adopt_region(SpanRows::rectangle(box_of(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : HRGN();
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    Rect box = box_of(left, top, right, bottom);
    // An empty box skips the ellipse code but still yields a region object with its own handle.
    return adopt_region(box.empty() ? SpanRows() : SpanRows::ellipse(box));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : HRGN();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    Region* found = find_object<Region>(region.value(), HandleType::Region);
    return found && found->pixels().contains(x, y) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, RECT* box) {
    Region* found = find_object<Region>(region.value(), HandleType::Region);
    if (!found || !box) {
        return ERROR;
    }
    Rect bounds = found->pixels().bounds();
    *box = {int16_t(bounds.left), int16_t(bounds.top), int16_t(bounds.right),
            int16_t(bounds.bottom)};
    return region_kind(found->pixels());
}
