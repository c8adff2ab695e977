// A compact module for the tests of the shared settings dialog: two flags and two numbers with
// ranges, listed out of their controls' order, and a number without a range. It draws nothing.
#include "saver.h"

static int16_t compact_enabled;
static int16_t compact_mirror;
static int16_t compact_speed;
static int16_t compact_size;
static int16_t compact_count;

static const SAVERSETTING compact_settings[] = {
    {.key = "Compact On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = 3,
     .value = &compact_enabled},
    {.key = "Compact Speed",
     .kind = SAVER_NUMBER,
     .default_value = 2,
     .control = 5,
     .low = 1,
     .high = 20,
     .message = "The speed must be between 1 and 20",
     .value = &compact_speed},
    {.key = "Compact Size",
     .kind = SAVER_NUMBER,
     .default_value = 75,
     .control = 4,
     .low = 30,
     .high = 300,
     .message = "The size must be between 30 and 300",
     .value = &compact_size},
    {.key = "Compact Mirror",
     .kind = SAVER_FLAG,
     .default_value = 0,
     .control = 7,
     .value = &compact_mirror},
    {.key = "Compact Count",
     .kind = SAVER_NUMBER,
     .default_value = 25,
     .control = 6,
     .value = &compact_count},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Compact test", .flag_rule = SAVER_YES_ONLY_Y, SAVER_TABLE(compact_settings)};

int16_t SAVERDRAW(HWND, HDC, HINSTANCE, SAVERCONTINUEPROC) {
    return 0;
}

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return SaverCompactDialog(dialog, message, wparam, lparam, &SAVER_MODULE);
}
