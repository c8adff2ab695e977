/*
 * Manages device contexts and the state kept in them: creating and deleting memory contexts,
 * selecting objects, clipping, drawing modes, and saving and restoring. A call resolves its handle
 * through find_dc and returns its own failure value when that yields nothing. The simple modes are
 * members of dc->modes, reached through two templates that take a pointer to member, and their
 * setters return the previous value so a caller can put it back. Selection likewise returns the
 * object replaced, except for regions.
 */
#include <utility>

#include "gdi/api/gdi_access.h"
#include "gdi/dc/device_caps.h"
#include "gdi/objects/region.h"
#include "gdi/raster/region_kind.h"
#include "win16/gdi_caps.h"
#include "win16/gdi_dc.h"
#include "win16/gdi_region.h"

using namespace platform::gdi;
using platform::HandleType;

HDC CreateCompatibleDC(HDC hdc) {
    // A null handle is accepted. A non-null one is only checked for validity, since the new
    // context takes nothing from it.
    if (hdc && !find_dc(hdc)) {
        return HDC();
    }
    DeviceContext* dc = objects().open_dc(DcKind::Memory);
    return HDC(dc ? dc->handle() : 0);
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    // Only memory contexts are closed here; a context of another kind stays open and the call
    // returns FALSE.
    if (!dc || dc->kind() != DcKind::Memory) {
        return FALSE;
    }
    return objects().close_dc(hdc.value()) ? TRUE : FALSE;
}

namespace {

// A bitmap goes into one memory context at a time (the shared default bitmap excepted), and
// only a monochrome one or one in the context's compatible format.
HGDIOBJ select_bitmap(DeviceContext& dc, Bitmap& bitmap) {
    PixelFormat format = bitmap.surface().format();
    bool compatible = format == PixelFormat::Mono || format == screen().format();
    if (dc.kind() != DcKind::Memory || !compatible || (bitmap.selected() && !bitmap.stock())) {
        return HGDIOBJ();
    }
    // The context already holds this bitmap: nothing changes, and its own handle is returned as
    // the previous one.
    if (dc.bitmap() == &bitmap) {
        return HGDIOBJ(HBITMAP(bitmap.handle()));
    }
    Bitmap* previous = dc.select(bitmap);
    return HGDIOBJ(HBITMAP(previous ? previous->handle() : 0));
}

}  // namespace

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) {
        return HGDIOBJ();
    }
    uint16_t handle = object.value();
    // The type in the handle table picks the branch. The branches dereference find_object's result
    // unchecked, relying on the same handle having just been reported as that type.
    switch (platform::Session::current().handles().type_of(handle)) {
        case HandleType::Pen:
            return HGDIOBJ(HPEN(dc->select(*find_object<Pen>(handle, HandleType::Pen)).handle()));
        case HandleType::Brush:
            return HGDIOBJ(
                HBRUSH(dc->select(*find_object<Brush>(handle, HandleType::Brush)).handle()));
        case HandleType::Font:
            return HGDIOBJ(
                HFONT(dc->select(*find_object<Font>(handle, HandleType::Font)).handle()));
        case HandleType::Bitmap:
            return select_bitmap(*dc, *find_object<Bitmap>(handle, HandleType::Bitmap));
        case HandleType::Region:
            // A region yields the clip result, such as SIMPLEREGION, carried in a handle value. It
            // is not the handle of an earlier region and cannot be selected back.
            return HGDIOBJ(HRGN(uint16_t(SelectClipRgn(hdc, HRGN(handle)))));
        default:
            return HGDIOBJ();
    }
}

int SelectClipRgn(HDC hdc, HRGN region) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) {
        return ERROR;
    }
    // A null region removes the clip. The ERROR returns leave the current clip as it was.
    if (!region) {
        dc->set_clip(std::nullopt);
        return SIMPLEREGION;
    }
    Region* source = find_object<Region>(region.value(), HandleType::Region);
    if (!source) {
        return ERROR;
    }
    dc->set_clip(source->pixels());
    return region_kind(source->pixels());
}

namespace {

// Value is deduced from the member, the new value and the failure value together, so the three
// must agree in type. The check runs before the write: SetROP2 with mode 0 fails and the old mode
// stays.
template <typename Value, typename Valid>
Value exchange_state(HDC hdc, Value DrawingModes::*field, Value next, Value failure, Valid valid) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc || !valid(next)) {
        return failure;
    }
    return std::exchange(dc->modes.*field, next);
}

template <typename Value>
Value read_state(HDC hdc, Value DrawingModes::*field, Value failure) {
    DeviceContext* dc = find_dc(hdc);
    return dc ? dc->modes.*field : failure;
}

// The bounds are inclusive, and they are captured by copy because the parameters are gone by the
// time the lambda runs.
auto in_range(int low, int high) {
    return [low, high](int value) { return value >= low && value <= high; };
}
auto any_color = [](COLORREF) { return true; };

}  // namespace

int SetROP2(HDC hdc, int mode) {
    return exchange_state(hdc, &DrawingModes::rop2, mode, 0, in_range(R2_BLACK, R2_WHITE));
}
int GetROP2(HDC hdc) {
    return read_state(hdc, &DrawingModes::rop2, 0);
}
COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return exchange_state(hdc, &DrawingModes::text_color, color, CLR_INVALID, any_color);
}
COLORREF GetTextColor(HDC hdc) {
    return read_state(hdc, &DrawingModes::text_color, CLR_INVALID);
}
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    return exchange_state(hdc, &DrawingModes::background_color, color, CLR_INVALID, any_color);
}
COLORREF GetBkColor(HDC hdc) {
    return read_state(hdc, &DrawingModes::background_color, CLR_INVALID);
}
int SetBkMode(HDC hdc, int mode) {
    return exchange_state(hdc, &DrawingModes::background_mode, mode, 0,
                          in_range(TRANSPARENT, OPAQUE));
}
int GetBkMode(HDC hdc) {
    return read_state(hdc, &DrawingModes::background_mode, 0);
}
int SetStretchBltMode(HDC hdc, int mode) {
    return exchange_state(hdc, &DrawingModes::stretch_mode, mode, 0,
                          in_range(BLACKONWHITE, COLORONCOLOR));
}
int GetStretchBltMode(HDC hdc) {
    return read_state(hdc, &DrawingModes::stretch_mode, 0);
}

int GetDeviceCaps(HDC hdc, int index) {
    if (!find_dc(hdc)) {
        return 0;
    }
    // The answer comes from the screen's configuration whatever the context, so a memory context
    // reports the same values as any other.
    return device_caps(screen().config(), index);
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    return dc ? dc->save() : 0;
}

BOOL RestoreDC(HDC hdc, int level) {
    DeviceContext* dc = find_dc(hdc);
    return dc && dc->restore(level) ? TRUE : FALSE;
}
