/*
 * Runs a compact module's settings dialog from its table, where a row ties a control to a
 * variable. Opening the dialog copies variables to controls, and OK goes through SaverConfirm,
 * which checks every number before it stores any. Until then the edits live only in the controls,
 * so a refusal or Cancel has nothing to undo.
 */
#include "compact_dialog.h"

// Where the dialog goes over its owner, as the compact modules have always computed it: the sum
// in 16 bits, halved by an arithmetic shift (so an odd negative sum rounds down).
static int16_t SaverCentredOrigin(int16_t owner_low, int16_t owner_high, int16_t dialog_low,
                                  int16_t dialog_high) {
    // Subtracting the dialog's high edge and adding its low one takes off its width: an owner from
    // 100 to 500 and a dialog from 0 to 200 give 400, halved to 200, so the dialog covers 200 to
    // 400.
    int16_t sum = (int16_t)(owner_low + owner_high + dialog_low - dialog_high);
    return (int16_t)(sum >> 1);
}

static void SaverCentreOverOwner(HWND dialog) {
    RECT own;
    RECT owner;
    GetWindowRect(dialog, &own);
    GetWindowRect(GetParent(dialog), &owner);
    int16_t x = SaverCentredOrigin(owner.left, owner.right, own.left, own.right);
    int16_t y = SaverCentredOrigin(owner.top, owner.bottom, own.top, own.bottom);
    SetWindowPos(dialog, HWND(), x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

static void SaverShowSettings(HWND dialog, const SAVERMODULE* module) {
    for (WORD i = 0; i < module->setting_count; ++i) {
        const SAVERSETTING* setting = &module->settings[i];
        if (setting->kind == SAVER_FLAG) {
            SendDlgItemMessage(dialog, setting->control, BM_SETCHECK, (WPARAM)*setting->value, 0);
        } else {
            // The cast stops a negative variable from being widened with its sign: -1 shows as
            // 65535, which SaverFieldValue reads back as -1.
            SetDlgItemInt(dialog, setting->control, (uint16_t)*setting->value, FALSE);
        }
    }
}

// The field's number, read unsigned and taken as the signed 16-bit value the ranges compare.
static int16_t SaverFieldValue(HWND dialog, const SAVERSETTING* setting) {
    // No success flag is asked for, so an empty field reads as 0 and meets the range like any
    // number. 40000 comes out as -25536.
    return (int16_t)GetDlgItemInt(dialog, setting->control, NULL, FALSE);
}

// The setting out of range whose control comes first, or null when every number is in range.
static const SAVERSETTING* SaverFirstRefused(HWND dialog, const SAVERMODULE* module) {
    const SAVERSETTING* refused = NULL;
    for (WORD i = 0; i < module->setting_count; ++i) {
        const SAVERSETTING* setting = &module->settings[i];
        if (setting->kind != SAVER_NUMBER ||
            SaverInRange(setting, SaverFieldValue(dialog, setting))) {
            continue;
        }
        // Table order need not follow the control ids, so the loop visits every row: with bad
        // numbers in controls 5 and then 4, the answer is 4.
        if (!refused || setting->control < refused->control) {
            refused = setting;
        }
    }
    return refused;
}

static void SaverRefuse(HWND dialog, const SAVERSETTING* setting) {
    MessageBox(dialog, setting->message, NULL, MB_ICONHAND);
    SendDlgItemMessage(dialog, setting->control, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
    SetFocus(GetDlgItem(dialog, setting->control));
}

static void SaverStoreSettings(HWND dialog, const SAVERMODULE* module) {
    for (WORD i = 0; i < module->setting_count; ++i) {
        const SAVERSETTING* setting = &module->settings[i];
        *setting->value =
            setting->kind == SAVER_FLAG
                ? (int16_t)(SendDlgItemMessage(dialog, setting->control, BM_GETCHECK, 0, 0) != 0)
                : SaverFieldValue(dialog, setting);
    }
}

static void SaverConfirm(HWND dialog, const SAVERMODULE* module) {
    const SAVERSETTING* refused = SaverFirstRefused(dialog, module);
    if (refused) {
        SaverRefuse(dialog, refused);
        return;
    }
    // Storing comes first because SaverWriteSettings takes its values from the variables, not from
    // the controls.
    SaverStoreSettings(dialog, module);
    SaverWriteSettings(module);
    EndDialog(dialog, 1);
}

BOOL SaverCompactDialog(HWND dialog, UINT message, WPARAM wparam, LPARAM,
                        const SAVERMODULE* module) {
    if (message == WM_INITDIALOG) {
        SaverCentreOverOwner(dialog);
        SaverShowSettings(dialog, module);
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    if (wparam == IDOK) {
        SaverConfirm(dialog, module);
        return TRUE;
    }
    if (wparam == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}
