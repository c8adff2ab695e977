/*
 * Maps an index to a field of a window or class and reads or replaces it. Named indexes are picked
 * out by a switch or a comparison; the others go to ExtraBytes, whose empty result becomes 0.
 * Setting a named field returns its old value, so a caller can put it back later. Procedure
 * changes pass through the ProcedureTable before they are stored, and class changes touch the
 * class record alone, not the windows already made from it.
 */
#include "user/window/window_fields.h"

#include <utility>

namespace platform {

namespace {

// Swaps in a procedure that arrived as a 32-bit number; only a token can, so anything else is
// refused and the old procedure stays.
LONG replace_procedure(ProcToken& field, LONG value, const ProcedureTable& procedures) {
    // The number is checked before the field is touched, so a refusal leaves nothing to undo. The
    // caller sees 0 in that case.
    std::optional<ProcToken> token = procedures.accept_number(value);
    if (!token) {
        return 0;
    }
    return static_cast<LONG>(std::exchange(field, *token));
}

// Serves the different handle types alike: the raw word is wrapped in the field's own type and the
// old handle comes back as a word. The new value is stored without a check that it names a live
// object.
template <typename Handle>
WORD replace_handle(Handle& field, WORD value) {
    return std::exchange(field, Handle(value)).value();
}

}  // namespace

LONG window_long(const Window& window, int index) {
    switch (index) {
        case GWL_WNDPROC:
            return static_cast<LONG>(window.procedure);
        case GWL_STYLE:
            return static_cast<LONG>(window.style);
        // The extended style is not stored in Window, so it reads 0 for every window.
        case GWL_EXSTYLE:
            return 0;
        default:
            return window.extra.get<int32_t>(index).value_or(0);
    }
}

LONG set_window_long(Window& window, int index, LONG value, const ProcedureTable& procedures) {
    switch (index) {
        case GWL_WNDPROC:
            return replace_procedure(window.procedure, value, procedures);
        case GWL_STYLE:
            // The whole style is replaced without a message or repaint. Window::visible(),
            // iconic(), enabled() and the frame computed by nonclient_insets read these bits, so
            // they change with it at once.
            return static_cast<LONG>(std::exchange(window.style, static_cast<DWORD>(value)));
        default:
            return window.extra.set<int32_t>(index, value).value_or(0);
    }
}

WORD window_word(const Window& window, int index, const WindowManager& windows) {
    switch (index) {
        case GWW_HINSTANCE:
            return window.instance.value();
        case GWW_HWNDPARENT:
            // parent_of gives a top-level window's owner, so the desktop is not reported as its
            // parent.
            return windows.parent_of(window.handle).value();
        case GWW_ID:
            return window.menu.value();
        default:
            return window.extra.get<uint16_t>(index).value_or(0);
    }
}

// GWW_HWNDPARENT has no case here: the tree is not changed through this call, and the index goes
// to the extra bytes like any unnamed one.
WORD set_window_word(Window& window, int index, WORD value) {
    switch (index) {
        case GWW_HINSTANCE:
            return replace_handle(window.instance, value);
        case GWW_ID:
            return replace_handle(window.menu, value);
        default:
            return window.extra.set<uint16_t>(index, value).value_or(0);
    }
}

LONG class_long(const WindowClass& cls, int index) {
    if (index == GCL_WNDPROC) {
        return static_cast<LONG>(cls.procedure);
    }
    return cls.extra.get<int32_t>(index).value_or(0);
}

LONG set_class_long(WindowClass& cls, int index, LONG value, const ProcedureTable& procedures) {
    if (index == GCL_WNDPROC) {
        // Windows copy the class's procedure when they are created, so the new one reaches only
        // windows made later.
        return replace_procedure(cls.procedure, value, procedures);
    }
    return cls.extra.set<int32_t>(index, value).value_or(0);
}

WORD class_word(const WindowClass& cls, int index) {
    switch (index) {
        case GCW_HBRBACKGROUND:
            return cls.background.value();
        case GCW_HCURSOR:
            return cls.cursor.value();
        case GCW_HICON:
            return cls.icon.value();
        case GCW_HMODULE:
            return cls.instance.value();
        case GCW_CBWNDEXTRA:
            return static_cast<WORD>(cls.window_extra);
        case GCW_CBCLSEXTRA:
            // The size comes from the class's own extra bytes, whereas window_extra above is the
            // amount each new window is given.
            return static_cast<WORD>(cls.extra.size());
        case GCW_STYLE:
            return cls.style;
        case GCW_ATOM:
            return cls.atom;
        default:
            return cls.extra.get<uint16_t>(index).value_or(0);
    }
}

// The instance, atom and both extra-byte counts can be read by class_word but have no case here.
WORD set_class_word(WindowClass& cls, int index, WORD value) {
    switch (index) {
        case GCW_HBRBACKGROUND:
            return replace_handle(cls.background, value);
        case GCW_HCURSOR:
            return replace_handle(cls.cursor, value);
        case GCW_HICON:
            return replace_handle(cls.icon, value);
        case GCW_STYLE:
            return std::exchange(cls.style, value);
        default:
            return cls.extra.set<uint16_t>(index, value).value_or(0);
    }
}

}  // namespace platform
