// The custom-control library's module: for now its message box (export 9), which shows a box
// like the system's. Its dialog classes come with the dialog manager.
#include "win16.h"

namespace {

int BWCCMESSAGEBOX(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    return MessageBox(owner, text, caption, style);
}

int WEP(int) {
    return 1;
}

const EXPORTENTRY exports[] = {
    {1, "WEP", EXPORTPROC(WEP)},
    {9, "BWCCMESSAGEBOX", EXPORTPROC(BWCCMESSAGEBOX)},
};

}  // namespace

extern "C" const MODULEDEFINITION velora_module = {MODULE_LIBRARY, nullptr, nullptr, exports, 2, 0};
