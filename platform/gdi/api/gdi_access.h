// How the API functions reach the session's GDI state from a handle.
#pragma once

#include "gdi/dc/device_context.h"
#include "gdi/objects/object_table.h"
#include "gdi/objects/recent_context.h"
#include "gdi/surface/screen.h"
#include "kernel/core/session.h"
#include "win16/types.h"

namespace platform::gdi {

inline GdiObjects& objects() {
    return Session::current().service<GdiObjects>();
}
inline Screen& screen() {
    return Session::current().service<Screen>();
}

// Straight from the handle table: drawing calls stay cheap.
template <typename T>
T* find_object(uint16_t handle, HandleType type) {
    return static_cast<T*>(Session::current().handles().find_as<GdiObject>(handle, type));
}

// The context of the last lookup first: drawing comes in runs on one context.
inline DeviceContext* find_dc(HDC hdc) {
    if (DeviceContext* recent = RecentContext::find(hdc.value())) [[likely]] {
        return recent;
    }
    DeviceContext* found = find_object<DeviceContext>(hdc.value(), HandleType::DeviceContext);
    if (found) {
        RecentContext::remember(hdc.value(), *found);
    }
    return found;
}

}  // namespace platform::gdi
