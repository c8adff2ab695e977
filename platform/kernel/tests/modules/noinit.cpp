/*
 * A library whose init routine returns 0, which reports failure.
 */
#include "win16.h"

namespace {
int LibMain(HINSTANCE, WORD, WORD, LPSTR) {
    return 0;
}
}  // namespace

extern "C" const MODULEDEFINITION velora_module = {MODULE_LIBRARY, nullptr, LibMain, nullptr, 0, 0};
