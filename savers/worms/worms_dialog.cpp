// The settings dialog: numbers checked in the table's order, each refusal told in a box owned by
// whatever has the focus, every key written on OK and none before.
#include "worms_settings.h"

static void WormsShowSettings(HWND dialog) {
    for (WORD i = 0; i < SAVER_MODULE.setting_count; ++i) {
        const SAVERSETTING* setting = &SAVER_MODULE.settings[i];
        if (setting->kind == SAVER_FLAG) {
            SendDlgItemMessage(dialog, setting->control, BM_SETCHECK, (WPARAM)*setting->value, 0);
        } else {
            SetDlgItemInt(dialog, setting->control, (uint16_t)*setting->value, FALSE);
        }
    }
}

// The first number outside its range, or null when all are in range; `numbers` receives what
// the edit controls hold, by table position.
static const SAVERSETTING* WormsFirstRefused(HWND dialog, int16_t* numbers) {
    for (WORD i = 0; i < SAVER_MODULE.setting_count; ++i) {
        const SAVERSETTING* setting = &SAVER_MODULE.settings[i];
        if (setting->kind != SAVER_NUMBER) {
            continue;
        }
        numbers[i] = (int16_t)GetDlgItemInt(dialog, setting->control, nullptr, FALSE);
        if (!SaverInRange(setting, numbers[i])) {
            return setting;
        }
    }
    return nullptr;
}

static void WormsRefuse(HWND dialog, const SAVERSETTING* setting) {
    MessageBox(GetFocus(), setting->message, "Value out of range", MB_ICONSTOP | MB_OK);
    SendDlgItemMessage(dialog, setting->control, EM_SETSEL, 0, MAKELONG(0, 32767));
    SetFocus(GetDlgItem(dialog, setting->control));
}

static void WormsAccept(HWND dialog, const int16_t* numbers) {
    for (WORD i = 0; i < SAVER_MODULE.setting_count; ++i) {
        const SAVERSETTING* setting = &SAVER_MODULE.settings[i];
        *setting->value =
            setting->kind == SAVER_NUMBER
                ? numbers[i]
                : (int16_t)(SendDlgItemMessage(dialog, setting->control, BM_GETCHECK, 0, 0) != 0);
    }
    SaverWriteSettings(&SAVER_MODULE);
    EndDialog(dialog, 1);
}

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        WormsShowSettings(dialog);
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    if (wparam == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    if (wparam != IDOK) {
        return FALSE;
    }
    int16_t numbers[WORMS_SETTING_COUNT];
    const SAVERSETTING* refused = WormsFirstRefused(dialog, numbers);
    if (refused) {
        WormsRefuse(dialog, refused);
    } else {
        WormsAccept(dialog, numbers);
    }
    return TRUE;
}
