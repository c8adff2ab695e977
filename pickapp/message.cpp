// Messages go through BWCC's message box, owned by a hidden pop-up made for the purpose and
// centred in the full-screen area.
#include "pickapp/pickapp.h"

using BwccMessageBox = int (*)(HWND, LPCSTR, LPCSTR, UINT);

static constexpr WORD BWCC_MESSAGE_BOX = 9;

void show_message(const char* text, const char* caption, UINT style) {
    int frame = GetSystemMetrics(SM_CXDLGFRAME);
    int width = 353 + 2 * frame;
    int height = 192 + GetSystemMetrics(SM_CYCAPTION) + 2 * frame;
    HWND owner =
        CreateWindow("STATIC", "", WS_POPUP, (GetSystemMetrics(SM_CXFULLSCREEN) - width) / 2,
                     (GetSystemMetrics(SM_CYFULLSCREEN) - height) / 2, width, height, HWND(),
                     HMENU(), app_instance, nullptr);
    HINSTANCE bwcc = LoadLibrary("BWCC.DLL");
    if (bwcc.value() >= 32) {
        auto box = reinterpret_cast<BwccMessageBox>(
            GetProcAddress(bwcc, MAKEINTRESOURCE(BWCC_MESSAGE_BOX)));
        if (box) {
            box(owner, text, caption, style);
        }
        FreeLibrary(bwcc);
    }
    if (owner) {
        DestroyWindow(owner);
    }
}
