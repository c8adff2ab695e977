// Menus: item lists with command ids, and each window's own copy of the system menu.
//
// Choosing a system-menu item sends WM_SYSCOMMAND to the window with the item's id as it stands
// (application items such as 200 are not masked).
#pragma once

#include "win16/types.h"

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

HMENU CreateMenu();
BOOL DestroyMenu(HMENU menu);
// The window's own system menu, made with the standard items on first use; with `revert` the
// copy is thrown away (the next call makes a fresh one) and 0 is returned. 0 for a window without
// a system menu.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text);
// Removes an item by command id (MF_BYCOMMAND) or by position (MF_BYPOSITION).
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);              // -1 for a handle that is not a menu
UINT GetMenuItemID(HMENU menu, int position);  // 0xFFFF when there is no such item
// Copies the item's text (at most size - 1 characters and a terminating zero); returns the
// number of characters copied, 0 when there is no such item.
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
