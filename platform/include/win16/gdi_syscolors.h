// The system colours: what windows, captions, buttons and text are painted in.
#pragma once

#include "win16/gdi_types.h"

inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;

// A session starts with this table (all of them static colours of the 256-colour display):
// window and menu backgrounds, inactive captions, the workspace and button highlights white;
// window, menu, button and inactive caption text and the window frame black; captions and
// highlights navy (0, 0, 128) with white text; scroll bars, borders and button faces light grey
// (192, 192, 192); button shadows and grey text grey (128, 128, 128); the desktop teal (0, 128,
// 128). 0 for an unknown index.
COLORREF GetSysColor(int index);
// Unknown indices are skipped.
void SetSysColors(int count, const int* indices, const COLORREF* colors);
