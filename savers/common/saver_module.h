#pragma once

// What a module's own file provides; the shared entry points (WEP, SAVERINIT and the
// initialisation) and the export table come from the module group's exports object
// (saver_exports.cpp).
#include "saver_exports.h"
#include "saver_settings.h"

extern const SAVERMODULE SAVER_MODULE;

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE instance, SAVERCONTINUEPROC keep_going);
BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The shared entry points.
int WEP(int exit_kind);
LPCSTR SAVERINIT(int16_t* enabled);
int SaverLibraryInit(HINSTANCE instance, WORD data_segment, WORD heap_size, LPSTR command_line);
// Adds the module's own exports (SAVERMODULE.extra_exports, at most four) to its export table.
void SaverAddOwnExports(void);
