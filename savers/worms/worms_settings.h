#pragma once

#include "saver_module.h"
#include "worms_controls.h"

// The module's settings as the library's initialisation read them and the dialog last accepted
// them. The numbers are unsigned 16-bit values, held in the table's 16-bit slots.
typedef struct WORMSSETTINGS {
    int16_t enabled;
    int16_t count;
    int16_t length;
    int16_t turn_degrees;
    int16_t width;
    int16_t together;
} WORMSSETTINGS;

extern WORMSSETTINGS worms_settings;

enum { WORMS_SETTING_COUNT = 6 };

// A number setting as a drawing run uses it: the unsigned value, brought into the range the
// dialog accepts (WIN.INI may hold anything, and a count or width in the thousands would stall
// the screen).
uint16_t WormsRunValue(const int16_t* setting);
