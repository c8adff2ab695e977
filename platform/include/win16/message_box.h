// Message boxes: a caption, a text and a row of buttons; MessageBox returns the button chosen.
//
// While a box is up its owner's top-level window is disabled (a task-modal box without an owner
// disables the task's top-level windows, a system-modal box every top-level window). A null
// caption shows as "Error". In a session whose user is scripted the box is answered by the
// script; in a session with a display it is a window answered with the keyboard or the mouse;
// with neither it is printed on stderr and answered with its default button.
#pragma once

#include "win16/types.h"

// Buttons.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_TYPEMASK = 0x000F;

// Icons.
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x00F0;

// Which button Enter chooses.
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_DEFMASK = 0x0F00;

// What the box blocks while it is up.
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr UINT MB_MODEMASK = 0x3000;

// Button ids.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The chosen button's id; 0 when the box cannot be shown (an unknown button set, an owner that is
// not a window).
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// Sounds the beep of a kind of message (0 or 0xFFFF the default beep, else an MB_ICON… kind); the
// session logs it rather than making a sound.
void MessageBeep(UINT type);
