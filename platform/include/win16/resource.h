// A module's resources: finding, loading and locking them, and its string table.
#pragma once

#include "win16/module.h"
#include "win16/types.h"

// Resource types, passed where the API takes a type name.
inline const LPCSTR RT_CURSOR = MAKEINTRESOURCE(1);
inline const LPCSTR RT_BITMAP = MAKEINTRESOURCE(2);
inline const LPCSTR RT_ICON = MAKEINTRESOURCE(3);
inline const LPCSTR RT_MENU = MAKEINTRESOURCE(4);
inline const LPCSTR RT_DIALOG = MAKEINTRESOURCE(5);
inline const LPCSTR RT_STRING = MAKEINTRESOURCE(6);
inline const LPCSTR RT_FONTDIR = MAKEINTRESOURCE(7);
inline const LPCSTR RT_FONT = MAKEINTRESOURCE(8);
inline const LPCSTR RT_ACCELERATOR = MAKEINTRESOURCE(9);
inline const LPCSTR RT_RCDATA = MAKEINTRESOURCE(10);
inline const LPCSTR RT_GROUP_CURSOR = MAKEINTRESOURCE(12);
inline const LPCSTR RT_GROUP_ICON = MAKEINTRESOURCE(14);

// Name and type are a string (compared without regard to case; "#123" means number 123) or a
// number made with MAKEINTRESOURCE.
HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);
// A private, writable copy of the resource's bytes in a global block owned by the caller.
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
void* LockResource(HGLOBAL loaded);
BOOL UnlockResource(HGLOBAL loaded);
// FALSE once the copy is freed, as the platform reports success.
BOOL FreeResource(HGLOBAL loaded);
DWORD SizeofResource(HINSTANCE module, HRSRC resource);
// Copies string `id` of the module's string table, cut to size - 1 characters; 0 when the
// table has no such string.
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);
