/*
 * Carries a module's settings between WIN.INI and their variables by walking its table, and judges
 * values against the ranges. Reading applies no range, so a variable can hold an out-of-range
 * number; SaverRunValue returns a clamped copy and leaves the variable as it is.
 */
#include "saver_settings.h"

#include "saver_profile.h"

static int16_t SaverReadSetting(const SAVERSETTING* setting, WORD flag_rule) {
    switch (setting->kind) {
        case SAVER_FLAG:
            return SaverReadFlag(setting->key, setting->default_value, flag_rule);
        case SAVER_CHOICE:
            return SaverReadLetter(setting->key, static_cast<char>(setting->default_value));
        default:
            return SaverReadNumber(setting->key, setting->default_value);
    }
}

void SaverReadSettings(const SAVERMODULE* module) {
    for (WORD i = 0; i < module->setting_count; ++i) {
        const SAVERSETTING* setting = &module->settings[i];
        *setting->value = SaverReadSetting(setting, module->flag_rule);
    }
}

static BOOL SaverWriteSetting(const SAVERSETTING* setting) {
    int16_t value = *setting->value;
    switch (setting->kind) {
        case SAVER_FLAG:
            return SaverWriteFlag(setting->key, value);
        case SAVER_SIGNED:
            return SaverWriteSigned(setting->key, value);
        case SAVER_CHOICE:
            return SaverWriteLetter(setting->key, static_cast<char>(value));
        default:
            return SaverWriteNumber(setting->key, static_cast<uint16_t>(value));
    }
}

BOOL SaverWriteSettings(const SAVERMODULE* module) {
    BOOL written = TRUE;
    for (WORD i = 0; i < module->setting_count; ++i) {
        BOOL ok = SaverWriteSetting(&module->settings[i]);
        // The write is done before the results are combined, so one failed key does not keep the
        // later ones from being written.
        written = written && ok;
    }
    return written;
}

// The value reported is the first row's variable, so the table needs at least one row and its
// first place matters.
LPCSTR SaverReportInit(const SAVERMODULE* module, int16_t* enabled) {
    *enabled = *module->settings[0].value;
    return module->title;
}

static BOOL SaverHasRange(const SAVERSETTING* setting) {
    // The message doubles as the mark of a range: a number without one accepts every value,
    // whatever low and high hold.
    return (setting->kind == SAVER_NUMBER || setting->kind == SAVER_SIGNED) && setting->message;
}

BOOL SaverInRange(const SAVERSETTING* setting, int16_t value) {
    if (!SaverHasRange(setting)) {
        return TRUE;
    }
    return value >= setting->low && value <= setting->high;
}

const SAVERSETTING* SaverSettingOf(const SAVERMODULE* module, const int16_t* value) {
    for (WORD i = 0; i < module->setting_count; ++i) {
        // Compares addresses, not contents, so the caller must pass the very variable that the
        // table points at.
        if (module->settings[i].value == value) {
            return &module->settings[i];
        }
    }
    return nullptr;
}

int16_t SaverRunValue(const SAVERMODULE* module, const int16_t* value) {
    const SAVERSETTING* setting = SaverSettingOf(module, value);
    if (!setting || !SaverHasRange(setting)) {
        return *value;
    }
    if (setting->kind == SAVER_SIGNED) {
        return *value < setting->low    ? setting->low
               : *value > setting->high ? setting->high
                                        : *value;
    }
    // Unsigned settings are clamped as 0 to 65535: with a range of 1 to 100, a variable of -1
    // counts as 65535 and gives 100, where a signed comparison would give 1.
    uint16_t number = static_cast<uint16_t>(*value);
    uint16_t low = static_cast<uint16_t>(setting->low);
    uint16_t high = static_cast<uint16_t>(setting->high);
    return static_cast<int16_t>(number < low ? low : number > high ? high : number);
}
