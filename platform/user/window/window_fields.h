// The fields that GetWindowLong/Word and GetClassLong/Word address by index: negative indexes
// name the window's or class's own fields, others its extra bytes. Procedures travel as tokens;
// an index that does not exist reads 0 and writes nothing.
#pragma once

#include "user/procedure/procedure_table.h"
#include "user/window/window.h"
#include "user/window/window_manager.h"

namespace platform {

LONG window_long(const Window& window, int index);
LONG set_window_long(Window& window, int index, LONG value, const ProcedureTable& procedures);
WORD window_word(const Window& window, int index, const WindowManager& windows);
WORD set_window_word(Window& window, int index, WORD value);

LONG class_long(const WindowClass& cls, int index);
LONG set_class_long(WindowClass& cls, int index, LONG value, const ProcedureTable& procedures);
WORD class_word(const WindowClass& cls, int index);
WORD set_class_word(WindowClass& cls, int index, WORD value);

}  // namespace platform
