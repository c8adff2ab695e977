/*
 * Loads cursors and swaps the current one through the session's Cursors service, with an empty
 * HCURSOR standing for none.
 */
#include "kernel/core/session.h"
#include "user/cursor/cursors.h"
#include "win16/cursor.h"

namespace {

platform::Cursors& cursors() {
    return platform::Session::current().service<platform::Cursors>();
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (!name) {
        return HCURSOR();
    }
    if (instance) {
        return cursors().from_module(instance, name);
    }
    // Without a module only a number packed into the pointer is accepted, since narrowing a real
    // string address to a WORD would give a meaningless id.
    return IS_INTRESOURCE(name)
               ? cursors().standard(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)))
               : HCURSOR();
}

HCURSOR SetCursor(HCURSOR cursor) {
    return cursors().set_current(cursor).value_or(HCURSOR());
}
