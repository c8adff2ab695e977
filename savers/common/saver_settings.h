#pragma once

#include "saver_profile.h"
#include "win16.h"

// A module states its settings once, as a table: where each lives, its key and default, the
// dialog control that shows it and, for numbers, the range the dialog accepts with the message
// it shows for a value outside it. Reading at load and writing on OK are the shared routines
// below; the controls, ranges and messages are there for the settings dialog to work from.
enum {
    SAVER_FLAG = 0,    // yes/no, "y" or "n", shown by a check box
    SAVER_NUMBER = 1,  // a 16-bit number in decimal, shown by an edit control
};

typedef struct SAVERSETTING {
    LPCSTR key;  // as the user sees it in WIN.INI
    WORD kind;
    int16_t default_value;  // flags: 1 for "y", 0 for "n"
    WORD control;
    // Numbers with a message: the range the dialog accepts, compared as signed values, and what
    // it says about a value outside it. Numbers without one are taken as they are.
    int16_t low = 0;
    int16_t high = 0;
    LPCSTR message = nullptr;
    int16_t* value = nullptr;  // the module's variable
} SAVERSETTING;

typedef struct SAVERMODULE {
    LPCSTR title;
    WORD flag_rule;                // SAVER_YES_ONLY_Y or SAVER_YES_UNLESS_N
    const SAVERSETTING* settings;  // the enabled flag first
    WORD setting_count;
} SAVERMODULE;

// Reads every setting of the module from WIN.INI into its variable.
void SaverReadSettings(const SAVERMODULE* module);
// Writes every setting to WIN.INI in table order; FALSE when a write failed.
BOOL SaverWriteSettings(const SAVERMODULE* module);
// Stores the enabled flag through `enabled` and returns the title.
LPCSTR SaverReportInit(const SAVERMODULE* module, int16_t* enabled);
// Whether the dialog accepts `value` for the setting.
BOOL SaverInRange(const SAVERSETTING* setting, int16_t value);
