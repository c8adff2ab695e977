// Dynamic data exchange: the message numbers of a conversation and the status bits of an
// acknowledgement. A conversation is a pair of windows exchanging these messages; the word
// parameter is always the sending window.
#pragma once

#include "win16/types.h"

inline constexpr UINT WM_DDE_FIRST = 0x03E0;
inline constexpr UINT WM_DDE_INITIATE = 0x03E0;   // sent; lParam: application atom, topic atom
inline constexpr UINT WM_DDE_TERMINATE = 0x03E1;  // posted
inline constexpr UINT WM_DDE_ADVISE = 0x03E2;
inline constexpr UINT WM_DDE_UNADVISE = 0x03E3;
inline constexpr UINT WM_DDE_ACK = 0x03E4;  // sent in reply to an initiate, posted otherwise
inline constexpr UINT WM_DDE_DATA = 0x03E5;
inline constexpr UINT WM_DDE_REQUEST = 0x03E6;
inline constexpr UINT WM_DDE_POKE = 0x03E7;
inline constexpr UINT WM_DDE_EXECUTE = 0x03E8;  // posted; HIWORD(lParam): the command block
inline constexpr UINT WM_DDE_LAST = 0x03E8;

// The status word of an acknowledgement (LOWORD(lParam) of a posted WM_DDE_ACK).
inline constexpr WORD DDE_FACK = 0x8000;        // the request was accepted
inline constexpr WORD DDE_FBUSY = 0x4000;       // the server was too busy to look at it
inline constexpr WORD DDE_FAPPSTATUS = 0x00FF;  // the server's own reason
