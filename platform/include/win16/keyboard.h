// The keyboard layout: which key types a character, key scan codes, and turning key presses
// into characters (TranslateMessage).
#pragma once

#include "win16/types.h"

struct MSG;

inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSCHAR = 0x0106;

// Virtual keys of the punctuation keys on a US keyboard.
inline constexpr int VK_OEM_1 = 0xBA;       // ; :
inline constexpr int VK_OEM_PLUS = 0xBB;    // = +
inline constexpr int VK_OEM_COMMA = 0xBC;   // , <
inline constexpr int VK_OEM_MINUS = 0xBD;   // - _
inline constexpr int VK_OEM_PERIOD = 0xBE;  // . >
inline constexpr int VK_OEM_2 = 0xBF;       // / ?
inline constexpr int VK_OEM_3 = 0xC0;       // ` ~
inline constexpr int VK_OEM_4 = 0xDB;       // [ {
inline constexpr int VK_OEM_5 = 0xDC;       // \ |
inline constexpr int VK_OEM_6 = 0xDD;       // ] }
inline constexpr int VK_OEM_7 = 0xDE;       // ' "

// The numeric keypad with Num Lock on; its operator keys whatever Num Lock says.
inline constexpr int VK_CLEAR = 0x0C;  // keypad 5 with Num Lock off
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_NUMPAD0 = 0x60;  // … VK_NUMPAD9 = 0x69
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;

// The key in the low byte, the shift state in the high byte (1 Shift, 2 Ctrl, 4 Alt); all bits
// set when no key of the layout types the character.
WORD VkKeyScan(char character);
// Mapping type 0: virtual key to scan code, 0 for a key the keyboard does not have.
UINT MapVirtualKey(UINT code, UINT map_type);
// Posts WM_CHAR (WM_SYSCHAR for a system key) for a key press that types a character.
BOOL TranslateMessage(const MSG* msg);
