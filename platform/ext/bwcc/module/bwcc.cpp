// The custom-control library's module. Loading it registers its window classes and freeing it
// removes them; the classes themselves live in the platform. Its message box (export 9) is the
// platform's MessageBox, which draws the box as a window (or answers it from the script in
// tests).
#include "ext/bwcc/bwcc_classes.h"
#include "win16.h"

namespace {

HINSTANCE library_instance;

int BWCCMESSAGEBOX(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    return MessageBox(owner, text, caption, style);
}

int LIBMAIN(HINSTANCE instance, WORD, WORD, LPSTR) {
    library_instance = instance;
    return platform::bwcc::register_classes(instance) ? 1 : 0;
}

int WEP(int) {
    platform::bwcc::unregister_classes(library_instance);
    return 1;
}

const EXPORTENTRY exports[] = {
    {1, "WEP", EXPORTPROC(WEP)},
    {9, "BWCCMESSAGEBOX", EXPORTPROC(BWCCMESSAGEBOX)},
};

}  // namespace

extern "C" const MODULEDEFINITION velora_module = {MODULE_LIBRARY, nullptr, LIBMAIN, exports, 2, 0};
