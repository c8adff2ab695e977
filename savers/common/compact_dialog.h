#pragma once

#include "saver_settings.h"
#include "win16.h"

// The settings dialog of a compact module, worked from its settings table: every compact module's
// SAVERDLGPROC hands its messages here.
// - WM_INITDIALOG centres the dialog over its owner and shows each flag in its check box and each
//   number in its edit control.
// - OK checks the numbers in the order of their controls; the first one out of range is refused
//   with the setting's message, selected and focused, and the dialog stays open with nothing
//   changed. When all are in range the settings are stored, every key is written to WIN.INI and
//   the dialog ends with 1.
// - Cancel ends the dialog with 0 and changes nothing.
// TRUE for the messages it handled, FALSE for every other.
BOOL SaverCompactDialog(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                        const SAVERMODULE* module);
