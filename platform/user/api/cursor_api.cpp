#include "kernel/core/session.h"
#include "user/cursor/cursors.h"
#include "win16/cursor.h"

namespace {

platform::Cursors& cursors() {
    return platform::Session::current().service<platform::Cursors>();
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (instance || !IS_INTRESOURCE(name)) {
        return HCURSOR();
    }
    return cursors().standard(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)));
}

HCURSOR SetCursor(HCURSOR cursor) {
    return cursors().set_current(cursor).value_or(HCURSOR());
}
