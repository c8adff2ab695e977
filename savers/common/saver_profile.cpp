#include "saver_profile.h"

#include <stdio.h>

const char SAVER_SECTION[] = "Idle Visions";

int16_t SaverReadFlag(LPCSTR key, int16_t default_flag, WORD rule) {
    char value[2];
    GetProfileString(SAVER_SECTION, key, default_flag ? "y" : "n", value, sizeof value);
    if (rule == SAVER_YES_ONLY_Y) {
        return value[0] == 'y' || value[0] == 'Y';
    }
    return value[0] != 'n' && value[0] != 'N';
}

int16_t SaverReadNumber(LPCSTR key, int16_t default_value) {
    return (int16_t)GetProfileInt(SAVER_SECTION, key, default_value);
}

BOOL SaverWriteFlag(LPCSTR key, int16_t flag) {
    return WriteProfileString(SAVER_SECTION, key, flag ? "y" : "n");
}

BOOL SaverWriteNumber(LPCSTR key, uint16_t value) {
    char text[8];
    snprintf(text, sizeof text, "%u", (unsigned)value);
    return WriteProfileString(SAVER_SECTION, key, text);
}
