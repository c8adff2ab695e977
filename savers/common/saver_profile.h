#pragma once

#include "win16.h"

// The WIN.INI section that the host and every module share.
extern const char SAVER_SECTION[];

// How a module reads its yes/no keys: the compact modules count only a value beginning with
// "y" or "Y" as yes, the others everything except a value beginning with "n" or "N".
enum {
    SAVER_YES_ONLY_Y = 0,
    SAVER_YES_UNLESS_N = 1,
};

// 1 or 0; a missing key reads as `default_flag`, a present but empty one by the rule.
int16_t SaverReadFlag(LPCSTR key, int16_t default_flag, WORD rule);
// The key as a profile integer: a 16-bit value, `default_value` when missing.
int16_t SaverReadNumber(LPCSTR key, int16_t default_value);
// The first character of the key's value, `default_letter` when missing (0 when empty).
int16_t SaverReadLetter(LPCSTR key, char default_letter);

// "y" or "n".
BOOL SaverWriteFlag(LPCSTR key, int16_t flag);
// The number in decimal as an unsigned 16-bit value ("%u").
BOOL SaverWriteNumber(LPCSTR key, uint16_t value);
// The number in decimal as a signed 16-bit value ("%d").
BOOL SaverWriteSigned(LPCSTR key, int16_t value);
// The letter as a one-character value.
BOOL SaverWriteLetter(LPCSTR key, char letter);
