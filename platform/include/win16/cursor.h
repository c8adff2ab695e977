// The mouse cursor's shape: the system's standard cursors and the one currently shown.
#pragma once

#include "win16/module.h"
#include "win16/types.h"

inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCE(32515);
inline const LPCSTR IDC_UPARROW = MAKEINTRESOURCE(32516);
inline const LPCSTR IDC_SIZE = MAKEINTRESOURCE(32640);
inline const LPCSTR IDC_ICON = MAKEINTRESOURCE(32641);
inline const LPCSTR IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline const LPCSTR IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline const LPCSTR IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline const LPCSTR IDC_SIZENS = MAKEINTRESOURCE(32645);

// With a null instance, one of the standard cursors (the same handle every time); 0 for an
// unknown id. With a module, its cursor resource of that name or number (the same handle every
// time); 0 when it has none or the resource is malformed.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// Shows the cursor (0 hides it) and returns the one shown before; a handle that is not a cursor
// changes nothing and returns 0.
HCURSOR SetCursor(HCURSOR cursor);
