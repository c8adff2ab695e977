// VELLIB's own declarations: its exports and the module-wide state its parts share. The library
// has one data segment, so every variable here exists once for all callers in the system.
#pragma once

#include "vellib_exports.h"

extern HINSTANCE vellib_instance;
// The host shell's main window once INITWINDOWHANDLE accepted it, else 0; and the desktop window
// as the system named it then.
extern HWND vellib_shell_window;
extern HWND vellib_desktop_window;

int WEP(int exit_kind);
BOOL INITWINDOWHANDLE(HWND window);
LRESULT GETMESSAGEHOOK(int code, WPARAM wparam, LPARAM lparam);
void ANEVENT(void);
BOOL HASEVENT(HWND window);
// WEP's half of the hook: removes it when INITWINDOWHANDLE installed it.
void RemoveActivityHook(void);

BOOL AUTORAISEPERMISION(HWND window);
void OPTIONAUTORAISE(int16_t delay, BOOL restore_icons);
void ENABLEAUTORAISE(HWND window, BOOL enable);
void TICKAUTORAISE(HWND window);
// The get-message hook's word that the mouse moved.
void AutoRaiseMouseMoved(void);

HBITMAP LOADBITMAPFILE(HWND window, LPCSTR file_name);
BOOL SAVEBITMAPFILE(HWND window, HBITMAP bitmap, LPCSTR file_name);
int16_t MAKETEMPNAME(HINSTANCE module, LPSTR name, LPCSTR prefix, LPCSTR extension);

int16_t SENDKEYS(HWND window, LPCSTR keys);
LRESULT JRNLPLAYBACKHOOK(int code, WPARAM wparam, LPARAM lparam);

BOOL SUBCLASSPROGMAN(HWND window);
BOOL UNSUBCLASSPROGMAN(HWND window);
BOOL SUBCLASSPROC(HWND window, LPARAM mode);
LRESULT NEWFRAMEPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
BOOL ICONDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
