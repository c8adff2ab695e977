/*
 * Holds the window classes and decides which registrations are accepted and which class a name
 * leads to. The constructor puts the system control classes into the same registry. register_class
 * checks the request, then copies it into an entry of its own on the heap, so pointers from find
 * stay good while the vector grows, until the class is unregistered.
 */
#include "user/window/class_registry.h"

#include <algorithm>

#include "kernel/core/session.h"
#include "user/controls/system_control_classes.h"
#include "user/window/names.h"

namespace platform {

namespace {

// Applies to class and window extra bytes separately: 40 is accepted, 41 is refused.
constexpr int max_extra_bytes = 40;

}  // namespace

ClassRegistry::ClassRegistry(Session& session) : session_(session) {
    register_system_control_classes(*this);
}

// For a global class the instance is ignored, so its name is unique across all instances.
WindowClass* ClassRegistry::find_exact(std::string_view name, HINSTANCE instance, bool global) {
    for (const auto& cls : classes_) {
        if (cls->global == global && (global || cls->instance == instance) &&
            same_name(cls->name, name)) {
            return cls.get();
        }
    }
    return nullptr;
}

WindowClass* ClassRegistry::find(std::string_view name, HINSTANCE instance) {
    if (WindowClass* own = find_exact(name, instance, false)) {
        return own;
    }
    return find_exact(name, instance, true);
}

ATOM ClassRegistry::register_class(const WNDCLASS& wc) {
    if (!wc.lpszClassName || !*wc.lpszClassName || !wc.lpfnWndProc || wc.cbClsExtra < 0 ||
        wc.cbWndExtra < 0 || wc.cbClsExtra > max_extra_bytes || wc.cbWndExtra > max_extra_bytes) {
        return 0;
    }
    bool global = (wc.style & CS_GLOBALCLASS) != 0;
    // Duplicates are looked for only within the same scope, so an instance may register a name
    // that also exists as a global class; find then prefers its own.
    if (failing_.contains(wc.lpszClassName) || find_exact(wc.lpszClassName, wc.hInstance, global)) {
        return 0;
    }
    auto cls = std::make_unique<WindowClass>();
    cls->name = wc.lpszClassName;
    cls->atom = next_atom_++;
    cls->instance = wc.hInstance;
    cls->global = global;
    cls->style = wc.style;
    cls->procedure =
        session_.service<ProcedureTable>().accept(reinterpret_cast<FARPROC>(wc.lpfnWndProc));
    cls->window_extra = wc.cbWndExtra;
    cls->extra = ExtraBytes(wc.cbClsExtra);
    cls->icon = wc.hIcon;
    cls->cursor = wc.hCursor;
    cls->background = wc.hbrBackground;
    // A std::string cannot be built from a null pointer, so a missing menu name is stored as
    // empty.
    cls->menu_name = wc.lpszMenuName ? wc.lpszMenuName : "";
    // Read before the move below, which leaves cls empty.
    ATOM atom = cls->atom;
    classes_.push_back(std::move(cls));
    return atom;
}

bool ClassRegistry::unregister(std::string_view name, HINSTANCE instance) {
    WindowClass* cls = find(name, instance);
    // A class still in use must stay.
    if (!cls || cls->window_count > 0) {
        return false;
    }
    std::erase_if(classes_, [cls](const auto& owned) { return owned.get() == cls; });
    return true;
}

}  // namespace platform
