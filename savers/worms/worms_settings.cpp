/*
 * Holds the saver's settings and the table that ties each one to its WIN.INI key, dialog control,
 * default and range. The dialog walks this table to show, check and store values, while a drawing
 * run reads its numbers through the clamping lookup below, which leaves the stored values
 * unchanged.
 */
#include "worms_settings.h"

WORMSSETTINGS worms_settings;

// In the order the dialog writes them; the numbers also in the order it checks them.
static const SAVERSETTING worms_table[] = {
    {.key = "Worms On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = WORMS_ENABLED_CONTROL,
     .value = &worms_settings.enabled},
    {.key = "Num Worms",
     .kind = SAVER_NUMBER,
     .default_value = 3,
     .control = WORMS_COUNT_CONTROL,
     .low = 1,
     .high = 20,
     .message = "Number of worms must be between 1 and 20",
     .value = &worms_settings.count},
    {.key = "Worm Length",
     .kind = SAVER_NUMBER,
     .default_value = 24,
     .control = WORMS_LENGTH_CONTROL,
     .low = 6,
     .high = 60,
     .message = "Worm length must be between 6 and 60",
     .value = &worms_settings.length},
    {.key = "Worm Turn Rate",
     .kind = SAVER_NUMBER,
     .default_value = 30,
     .control = WORMS_TURN_CONTROL,
     .low = 1,
     .high = 180,
     .message = "Max turn rate must be between 1 and 180 degrees",
     .value = &worms_settings.turn_degrees},
    {.key = "Worm Width",
     .kind = SAVER_NUMBER,
     .default_value = 5,
     .control = WORMS_WIDTH_CONTROL,
     .low = 1,
     .high = 20,
     .message = "Worm width must be between 1 and 20",
     .value = &worms_settings.width},
    {.key = "Worms Together",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = WORMS_TOGETHER_CONTROL,
     .value = &worms_settings.together},
};

// The count must equal the table's rows: loops over the settings run to it, and the dialog sizes
// its number buffer by it.
extern const SAVERMODULE SAVER_MODULE = {"Can of Worms", SAVER_YES_UNLESS_N, worms_table,
                                         WORMS_SETTING_COUNT};

uint16_t WormsRunValue(const int16_t* setting) {
    for (WORD i = 0; i < SAVER_MODULE.setting_count; ++i) {
        const SAVERSETTING* entry = &SAVER_MODULE.settings[i];
        // Entries match by address, so pass a pointer to the worms_settings field itself; a copy's
        // address falls through to the unclamped return.
        if (entry->value != setting) {
            continue;
        }
        // Unsigned comparison sends negatives to the top: a count of -3 reads as 65533 and becomes
        // 20, while 0 becomes 1.
        uint16_t value = (uint16_t)*setting;
        if (value < (uint16_t)entry->low) {
            return (uint16_t)entry->low;
        }
        return value > (uint16_t)entry->high ? (uint16_t)entry->high : value;
    }
    return (uint16_t)*setting;
}
