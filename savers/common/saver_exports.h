#pragma once

#include "win16.h"

// What every module exports, by name and by these ordinals, and the shapes the host calls.
enum {
    SAVER_ORDINAL_WEP = 1,
    SAVER_ORDINAL_INIT = 2,
    SAVER_ORDINAL_DRAW = 3,
    SAVER_ORDINAL_DIALOG = 4,
    SAVER_ORDINAL_LIBMAIN = 5,  // only the modules whose initialisation is exported
};

// The host's continue callback: nonzero to go on drawing, 0 to stop.
typedef BOOL (*SAVERCONTINUEPROC)(void);

typedef LPCSTR (*SAVERINITPROC)(int16_t* enabled);
typedef int16_t (*SAVERDRAWPROC)(HWND window, HDC dc, HINSTANCE instance,
                                 SAVERCONTINUEPROC keep_going);
typedef BOOL (*SAVERDIALOGPROC)(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
