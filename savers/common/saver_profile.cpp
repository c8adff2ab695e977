/*
 * Reads and writes single WIN.INI keys in one shared section, turning flags, numbers and letters
 * into text and back. The readers hand their default to the profile call, which returns it for a
 * missing key.
 */
#include "saver_profile.h"

#include <stdio.h>

const char SAVER_SECTION[] = "Idle Visions";

int16_t SaverReadFlag(LPCSTR key, int16_t default_flag, WORD rule) {
    // Room for one character and the terminator: "yes" is cut to "y", which is all the rules look
    // at.
    char value[2];
    GetProfileString(SAVER_SECTION, key, default_flag ? "y" : "n", value, sizeof value);
    if (rule == SAVER_YES_ONLY_Y) {
        return value[0] == 'y' || value[0] == 'Y';
    }
    // An empty value leaves only the terminator, so it counts as yes here but as no under
    // SAVER_YES_ONLY_Y.
    return value[0] != 'n' && value[0] != 'N';
}

int16_t SaverReadNumber(LPCSTR key, int16_t default_value) {
    return static_cast<int16_t>(GetProfileInt(SAVER_SECTION, key, default_value));
}

int16_t SaverReadLetter(LPCSTR key, char default_letter) {
    char fallback[2] = {default_letter, '\0'};
    char value[2];
    GetProfileString(SAVER_SECTION, key, fallback, value, sizeof value);
    return static_cast<unsigned char>(value[0]);
}

BOOL SaverWriteFlag(LPCSTR key, int16_t flag) {
    return WriteProfileString(SAVER_SECTION, key, flag ? "y" : "n");
}

BOOL SaverWriteNumber(LPCSTR key, uint16_t value) {
    char text[8];
    snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    return WriteProfileString(SAVER_SECTION, key, text);
}

BOOL SaverWriteSigned(LPCSTR key, int16_t value) {
    // The longest text, "-32768", takes seven bytes with its terminator.
    char text[8];
    snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return WriteProfileString(SAVER_SECTION, key, text);
}

BOOL SaverWriteLetter(LPCSTR key, char letter) {
    char text[2] = {letter, '\0'};
    return WriteProfileString(SAVER_SECTION, key, text);
}
