#pragma once

#include "saver_settings.h"
#include "win16.h"

// The steps a settings dialog is made of, each worked from the module's settings table. The
// compact modules' dialog is their composition SaverCompactDialog; a module with a dialog of its
// own composes them with its differences (who owns the refusal's box, its caption, the order of
// the checks) through SAVERDIALOGRULES and SaverSettingsDialog.

// In which order OK checks the numbers.
enum {
    SAVER_CHECK_BY_CONTROL = 0,  // by the controls' ids, lowest first
    SAVER_CHECK_BY_TABLE = 1,    // in the table's order
};

// Who owns the box that refuses a number.
enum {
    SAVER_BOX_OWNED_BY_DIALOG = 0,
    SAVER_BOX_OWNED_BY_FOCUS = 1,  // whatever window has the keyboard focus
};

typedef struct SAVERDIALOGRULES {
    BOOL centre;  // centre the dialog over its owner when it opens
    WORD check_order;
    WORD box_owner;
    LPCSTR caption;  // null: the system's "Error"
    UINT box_style;
    BOOL focus_first;  // give the refused field the focus, then select its text
} SAVERDIALOGRULES;

// The compact modules' rules: centred, checked by control, a box of the dialog's with no caption
// and the stop icon, the field selected and then focused.
extern const SAVERDIALOGRULES SAVER_COMPACT_RULES;

// Moves the dialog, size, Z order and activation unchanged, to the middle of its owner.
void SaverCentreOverOwner(HWND dialog);
// Each flag into its check box, each number into its edit control, each choice to its button.
void SaverShowSettings(HWND dialog, const SAVERMODULE* module);
// The number as its field holds it now: read unsigned, or signed for SAVER_SIGNED, and taken as
// the 16-bit value the ranges compare.
int16_t SaverFieldValue(HWND dialog, const SAVERSETTING* setting);
// The first setting, in `check_order`, whose field holds a number outside its range; null when
// every number is in range.
const SAVERSETTING* SaverFirstRefused(HWND dialog, const SAVERMODULE* module, WORD check_order);
// Tells the user the setting's message and puts them back in its field, its text selected.
void SaverRefuse(HWND dialog, const SAVERSETTING* setting, const SAVERDIALOGRULES* rules);
// Every control's value into its setting's variable.
void SaverStoreSettings(HWND dialog, const SAVERMODULE* module);
// OK: refuses the first number out of range, or stores every setting, writes every key and ends
// the dialog with 1. TRUE when it ended the dialog.
BOOL SaverConfirm(HWND dialog, const SAVERMODULE* module, const SAVERDIALOGRULES* rules);
// A whole dialog procedure: WM_INITDIALOG shows the settings (centred when the rules say so), OK
// confirms, Cancel ends with 0 and changes nothing. TRUE for what it handled, FALSE otherwise.
BOOL SaverSettingsDialog(HWND dialog, UINT message, WPARAM wparam, const SAVERMODULE* module,
                         const SAVERDIALOGRULES* rules);

// The settings dialog of a compact module, SaverSettingsDialog with SAVER_COMPACT_RULES: every
// compact module's SAVERDLGPROC hands its messages here.
BOOL SaverCompactDialog(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                        const SAVERMODULE* module);
