#include "saver_settings.h"

#include "saver_profile.h"

void SaverReadSettings(const SAVERMODULE* module) {
    for (WORD i = 0; i < module->setting_count; ++i) {
        const SAVERSETTING* setting = &module->settings[i];
        *setting->value =
            setting->kind == SAVER_FLAG
                ? SaverReadFlag(setting->key, setting->default_value, module->flag_rule)
                : SaverReadNumber(setting->key, setting->default_value);
    }
}

BOOL SaverWriteSettings(const SAVERMODULE* module) {
    BOOL written = TRUE;
    for (WORD i = 0; i < module->setting_count; ++i) {
        const SAVERSETTING* setting = &module->settings[i];
        BOOL ok = setting->kind == SAVER_FLAG
                      ? SaverWriteFlag(setting->key, *setting->value)
                      : SaverWriteNumber(setting->key, (uint16_t)*setting->value);
        written = written && ok;
    }
    return written;
}

LPCSTR SaverReportInit(const SAVERMODULE* module, int16_t* enabled) {
    *enabled = *module->settings[0].value;
    return module->title;
}

BOOL SaverInRange(const SAVERSETTING* setting, int16_t value) {
    if (setting->kind != SAVER_NUMBER || !setting->message) {
        return TRUE;
    }
    return value >= setting->low && value <= setting->high;
}
