/*
 * Works a settings dialog from a module's settings table, with a rules record for whatever differs
 * between dialogs. SaverSettingsDialog takes the messages: opening copies the variables into the
 * controls, and OK passes to SaverConfirm, which checks the numbers before storing any setting. A
 * caller that composes the steps itself must keep that order of check, store and write, because
 * storing does no range check and writing reads the variables.
 */
#include "saver_dialog_steps.h"

#include "saver_profile.h"

const SAVERDIALOGRULES SAVER_COMPACT_RULES = {
    .centre = TRUE,
    .check_order = SAVER_CHECK_BY_CONTROL,
    .box_owner = SAVER_BOX_OWNED_BY_DIALOG,
    .caption = nullptr,
    .box_style = MB_ICONHAND,
    .focus_first = FALSE,
};

// Where the dialog goes over its owner, as the compact modules have always computed it: the sum
// in 16 bits, halved by an arithmetic shift (so an odd negative sum rounds down).
static int16_t SaverCentredOrigin(int16_t owner_low, int16_t owner_high, int16_t dialog_low,
                                  int16_t dialog_high) {
    // The dialog's width comes off the owner's two edges before halving: an owner from 0 to 640
    // and a dialog from 100 to 300 give 440, so the origin is 220 and both middles fall on 320. An
    // odd sum of -5 gives -3.
    int16_t sum = static_cast<int16_t>(owner_low + owner_high + dialog_low - dialog_high);
    return static_cast<int16_t>(sum >> 1);
}

void SaverCentreOverOwner(HWND dialog) {
    RECT own;
    RECT owner;
    GetWindowRect(dialog, &own);
    GetWindowRect(GetParent(dialog), &owner);
    int16_t x = SaverCentredOrigin(owner.left, owner.right, own.left, own.right);
    int16_t y = SaverCentredOrigin(owner.top, owner.bottom, own.top, own.bottom);
    SetWindowPos(dialog, HWND(), x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

// The choices are a zero-terminated string with one letter for each radio button. A letter's
// position is its button's offset from the setting's control, so "ABC" at control 20 needs buttons
// 20, 21 and 22 in that order.
static WORD SaverChoiceCount(const SAVERSETTING* setting) {
    WORD count = 0;
    while (setting->choices[count]) {
        ++count;
    }
    return count;
}

static void SaverShowChoice(HWND dialog, const SAVERSETTING* setting) {
    WORD count = SaverChoiceCount(setting);
    for (WORD i = 0; i < count; ++i) {
        // The variable holds a letter as 0 to 255, so the character is widened unsigned; a signed
        // char above 127 would never match. A value that matches no letter checks no button here.
        if (static_cast<unsigned char>(setting->choices[i]) == *setting->value) {
            CheckRadioButton(dialog, setting->control, setting->control + count - 1,
                             setting->control + i);
        }
    }
}

// The letter of the checked button; the setting's own value when none is checked.
static int16_t SaverCheckedChoice(HWND dialog, const SAVERSETTING* setting) {
    for (WORD i = 0; setting->choices[i]; ++i) {
        if (IsDlgButtonChecked(dialog, setting->control + i)) {
            return static_cast<unsigned char>(setting->choices[i]);
        }
    }
    // Keeping the old value means that a letter with no button of its own survives OK unless the
    // user picks another.
    return *setting->value;
}

void SaverShowSettings(HWND dialog, const SAVERMODULE* module) {
    for (WORD i = 0; i < module->setting_count; ++i) {
        const SAVERSETTING* setting = &module->settings[i];
        switch (setting->kind) {
            case SAVER_FLAG:
                SendDlgItemMessage(dialog, setting->control, BM_SETCHECK,
                                   static_cast<WPARAM>(*setting->value), 0);
                break;
            case SAVER_CHOICE:
                SaverShowChoice(dialog, setting);
                break;
            default:
                // For a SAVER_NUMBER setting the cast makes -1 show as 65535 and not as a wider
                // number; SaverFieldValue turns that back into -1.
                SetDlgItemInt(dialog, setting->control, static_cast<uint16_t>(*setting->value),
                              setting->kind == SAVER_SIGNED);
        }
    }
}

int16_t SaverFieldValue(HWND dialog, const SAVERSETTING* setting) {
    // With no success flag asked for, an empty or unreadable field counts as 0 and is then judged
    // by the range.
    return static_cast<int16_t>(
        GetDlgItemInt(dialog, setting->control, nullptr, setting->kind == SAVER_SIGNED));
}

static BOOL SaverIsNumber(const SAVERSETTING* setting) {
    return setting->kind == SAVER_NUMBER || setting->kind == SAVER_SIGNED;
}

const SAVERSETTING* SaverFirstRefused(HWND dialog, const SAVERMODULE* module, WORD check_order) {
    const SAVERSETTING* refused = nullptr;
    for (WORD i = 0; i < module->setting_count; ++i) {
        const SAVERSETTING* setting = &module->settings[i];
        // Flags and choices are passed over before their controls are read as numbers.
        if (!SaverIsNumber(setting) || SaverInRange(setting, SaverFieldValue(dialog, setting))) {
            continue;
        }
        // In table order the first failure is already the answer; by control, a later row may
        // still have a lower id, so the loop goes on.
        if (check_order == SAVER_CHECK_BY_TABLE) {
            return setting;
        }
        if (!refused || setting->control < refused->control) {
            refused = setting;
        }
    }
    return refused;
}

void SaverRefuse(HWND dialog, const SAVERSETTING* setting, const SAVERDIALOGRULES* rules) {
    // The focus is looked up before the box opens, because the box takes the focus itself.
    HWND owner = rules->box_owner == SAVER_BOX_OWNED_BY_FOCUS ? GetFocus() : dialog;
    MessageBox(owner, setting->message, rules->caption, rules->box_style);
    HWND field = GetDlgItem(dialog, setting->control);
    // Just one of the two SetFocus calls runs, before or after the selection as the rules ask.
    if (rules->focus_first) {
        SetFocus(field);
    }
    // The long packs the start, 0, in its low word and the end, 0x7FFF, in its high word, which
    // selects the whole text so that typing replaces it.
    SendDlgItemMessage(dialog, setting->control, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
    if (!rules->focus_first) {
        SetFocus(field);
    }
}

void SaverStoreSettings(HWND dialog, const SAVERMODULE* module) {
    for (WORD i = 0; i < module->setting_count; ++i) {
        const SAVERSETTING* setting = &module->settings[i];
        switch (setting->kind) {
            case SAVER_FLAG:
                *setting->value = static_cast<int16_t>(
                    SendDlgItemMessage(dialog, setting->control, BM_GETCHECK, 0, 0) != 0);
                break;
            case SAVER_CHOICE:
                *setting->value = SaverCheckedChoice(dialog, setting);
                break;
            // Both number kinds are read again through the function that the range check used, so
            // the value stored is converted just as the checked one was.
            default:
                *setting->value = SaverFieldValue(dialog, setting);
        }
    }
}

BOOL SaverConfirm(HWND dialog, const SAVERMODULE* module, const SAVERDIALOGRULES* rules) {
    const SAVERSETTING* refused = SaverFirstRefused(dialog, module, rules->check_order);
    if (refused) {
        SaverRefuse(dialog, refused, rules);
        return FALSE;
    }
    // Reached only when no number was refused. The variables must be filled before
    // SaverWriteSettings, which takes its values from them.
    SaverStoreSettings(dialog, module);
    SaverWriteSettings(module);
    EndDialog(dialog, 1);
    return TRUE;
}

BOOL SaverSettingsDialog(HWND dialog, UINT message, WPARAM wparam, const SAVERMODULE* module,
                         const SAVERDIALOGRULES* rules) {
    if (message == WM_INITDIALOG) {
        if (rules->centre) {
            SaverCentreOverOwner(dialog);
        }
        SaverShowSettings(dialog, module);
        // TRUE lets Windows give the focus to the dialog's first control.
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    if (wparam == IDOK) {
        // The result is not needed here: a refused OK leaves the dialog open, but the message has
        // been handled all the same.
        SaverConfirm(dialog, module, rules);
        return TRUE;
    }
    if (wparam == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

BOOL SaverCompactDialog(HWND dialog, UINT message, WPARAM wparam, LPARAM,
                        const SAVERMODULE* module) {
    return SaverSettingsDialog(dialog, message, wparam, module, &SAVER_COMPACT_RULES);
}
