// Dialog boxes: windows built from a DIALOG template in a module's resources, the dialog
// procedure that serves them, the keyboard interface and access to their controls.
//
// Geometry: a template's coordinates are dialog units. A horizontal unit is a quarter of the
// dialog font's average character width, a vertical unit an eighth of its cell height; each of
// x, y, cx, cy is converted on its own to units × base / 4 (or / 8) pixels, rounded to the nearest
// pixel with halves away from zero. The dialog font is the template's FONT when it has one
// (DS_SETFONT; its controls then get WM_SETFONT with it), otherwise the system font. A pop-up
// dialog's window has its top-left corner at x, y from its owner's client area (from the screen
// without an owner or with DS_ABSALIGN) and is moved back onto the screen where it fits; cx, cy
// give its client area, which the frame of the dialog's style surrounds. Controls keep the
// template's order (the first one is GW_CHILD); a numbered control text (an icon's resource
// number) reaches the control as "#n".
//
// Keyboard (IsDialogMessage): Tab and Shift+Tab move over the visible, enabled WS_TABSTOP
// controls, the arrow keys within a WS_GROUP group; Enter sends WM_COMMAND with the id of the push
// button that has the focus (an owner-drawn button counts as one), otherwise the default id
// (DM_GETDEFID: the id set with DM_SETDEFID, else the first control that answers WM_GETDLGCODE
// with DLGC_DEFPUSHBUTTON, else IDOK), and nothing while that button is disabled; Esc sends
// IDCANCEL whether or not the dialog has a Cancel button; Alt+letter (or the letter alone when the
// focus does not take characters) finds the next control whose text marks that letter with "&":
// a button is focused and clicked (mouse down and up), a label (DLGC_STATIC) passes the focus to
// the next tab stop after it, any other control takes the focus. A control keeps keys for itself
// by answering WM_GETDLGCODE. WM_CLOSE posts IDCANCEL. An edit field (DLGC_HASSETSEL) that gets the
// focus from the keyboard has its whole text selected.
#pragma once

#include "win16/controls.h"
#include "win16/geometry.h"
#include "win16/message_box.h"
#include "win16/types.h"

struct MSG;

using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;

// Dialog styles.
inline constexpr DWORD DS_ABSALIGN = 0x0001;
inline constexpr DWORD DS_SYSMODAL = 0x0002;
inline constexpr DWORD DS_LOCALEDIT = 0x0020;
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_NOIDLEMSG = 0x0100;

// The default push button's id; DM_GETDEFID answers MAKELONG(id, DC_HASDEFID), or 0 when there
// is none.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;

// A template without CLASS makes a window of the system dialog class "#32770"; a program's or a
// library's own dialog class reserves DLGWINDOWEXTRA window bytes and passes what it does not
// handle to DefDlgProc. A dialog procedure that handles a message and must give it a result
// stores the result at DWL_MSGRESULT and returns TRUE.
inline constexpr int DWL_MSGRESULT = 0;
inline constexpr int DWL_USER = 8;
inline constexpr int DLGWINDOWEXTRA = 30;

// The template is named by a string or MAKEINTRESOURCE in the given module. -1 when the dialog
// cannot be made (no such template, a malformed one, a dialog or control class nobody registered,
// an owner that is not a window) or is destroyed without EndDialog; IDCANCEL when a WM_QUIT
// arrives while it runs (the quit is posted again); otherwise EndDialog's value. The template's
// MENU is not loaded.
int DialogBox(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure);
int DialogBoxParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                   LPARAM init_param);
// A modeless dialog; 0 when it cannot be made. The caller's message loop passes its messages
// through IsDialogMessage when it wants the dialog keyboard.
HWND CreateDialog(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                       LPARAM init_param);
// Ends a modal dialog with the result once its procedure returns (a modeless one is hidden).
void EndDialog(HWND dialog, int result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// TRUE when the message was the dialog's and has been handled.
BOOL IsDialogMessage(HWND dialog, MSG* msg);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
// Unsigned values show as 0 … 65535, signed ones as −32768 … 32767.
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed);
// Leading blanks are skipped; a leading '-' is read when signed. Anything after the digits, no
// digits at all, or a value out of the 16-bit range gives 0 with *translated FALSE.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears every other button with an id from first to last.
void CheckRadioButton(HWND dialog, int first, int last, int check);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels in the dialog's own font.
void MapDialogRect(HWND dialog, RECT* rect);
// The system font's base units: width in the low word, height in the high word.
LONG GetDialogBaseUnits();
