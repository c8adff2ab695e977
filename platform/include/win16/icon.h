// Icons: loading them from a module's resources or from files, drawing and destroying them.
#pragma once

#include "win16/module.h"
#include "win16/types.h"

inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline const LPCSTR IDI_HAND = MAKEINTRESOURCE(32513);
inline const LPCSTR IDI_QUESTION = MAKEINTRESOURCE(32514);
inline const LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline const LPCSTR IDI_ASTERISK = MAKEINTRESOURCE(32516);

// The icon resource `name` (RT_GROUP_ICON) of the module, as a new icon owned by the calling
// task; of the group's images the one nearest 32 × 32, then the deepest the screen shows. With
// module 0, the shared system icon IDI_*. 0 when there is no such icon or it is malformed.
HICON LoadIcon(HINSTANCE module, LPCSTR name);
// Where the icon's mask is clear its picture is drawn; where it is set the screen stays, with
// the picture's non-black pixels inverting it. FALSE for a bad context or icon.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// FALSE for a handle that is not a live icon (destroyed already, or never one); TRUE and
// nothing done for a system icon.
BOOL DestroyIcon(HICON icon);

// SHELL: icon `index` of an ICO file (which holds one icon: index 0) or of one of our module
// files (its icon resources in order), as a new icon. 0 when the file has no icon at that index
// or cannot be found; 1 when it is neither an icon file nor a module. Index 0xFFFF gives the
// number of icons in the file instead. A name without drive or directory is searched for the
// way OpenFile searches.
HICON ExtractIcon(HINSTANCE instance, LPCSTR file, UINT index);
