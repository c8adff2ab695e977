/*
 * Reads and writes the current session's system colour table; a batch is applied in order, so a
 * repeated index keeps its last colour.
 */
#include "gdi/palette/system_colors.h"
#include "kernel/core/session.h"
#include "win16/gdi_syscolors.h"

using platform::Session;
using platform::gdi::SystemColors;

COLORREF GetSysColor(int index) {
    return Session::current().service<SystemColors>().get(index);
}

void SetSysColors(int count, const int* indices, const COLORREF* colors) {
    if (!indices || !colors) {
        return;
    }
    SystemColors& table = Session::current().service<SystemColors>();
    for (int i = 0; i < count; ++i) {
        table.set(indices[i], colors[i]);
    }
}
