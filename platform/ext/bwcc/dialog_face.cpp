/*
 * Lets DefDlgProc run first and answers WM_CTLCOLOR with light grey only where that gave 0, so a
 * brush chosen by the dialog procedure wins.
 */
#include "ext/bwcc/dialog_face.h"

#include "win16/controls.h"
#include "win16/dialog.h"
#include "win16/gdi_dc.h"
#include "win16/gdi_objects.h"
#include "win16/message.h"

namespace platform::bwcc {

namespace {

bool on_the_face(WORD kind) {
    return kind == CTLCOLOR_DLG || kind == CTLCOLOR_STATIC || kind == CTLCOLOR_BTN;
}

}  // namespace

LRESULT grey_dialog_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT answer = DefDlgProc(dialog, message, wparam, lparam);
    if (message == WM_CTLCOLOR && answer == 0 && on_the_face(HIWORD(lparam))) {
        // The text background must match the brush, or labels would show a differently coloured
        // box behind their letters.
        SetBkColor(HDC(wparam), RGB(192, 192, 192));
        return GetStockObject(LTGRAY_BRUSH).value();
    }
    return answer;
}

}  // namespace platform::bwcc
