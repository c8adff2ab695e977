#pragma once

#include <iterator>

#include "saver_profile.h"
#include "win16.h"

// A module states its settings once, as a table: where each lives, its key and default, the
// dialog control that shows it and, for numbers, the range the dialog accepts with the message
// it shows for a value outside it. Reading at load and writing on OK are the shared routines
// below; the controls, ranges and messages are there for the settings dialog to work from.
enum {
    SAVER_FLAG = 0,    // yes/no, "y" or "n", shown by a check box
    SAVER_NUMBER = 1,  // a 16-bit number, shown and written unsigned ("%u")
    SAVER_SIGNED = 2,  // a 16-bit number, shown and written signed ("%d")
    SAVER_CHOICE = 3,  // one letter of `choices`, shown by a radio button per letter
};

typedef struct SAVERSETTING {
    LPCSTR key;  // as the user sees it in WIN.INI
    WORD kind;
    int16_t default_value;  // flags: 1 for "y", 0 for "n"; choices: the letter
    // The check box or edit control; for a choice the radio button of its first letter, the
    // others following in the order of `choices`.
    WORD control;
    // Numbers with a message: the range the dialog accepts, compared as signed values, and what
    // it says about a value outside it. Numbers without one are taken as they are.
    int16_t low = 0;
    int16_t high = 0;
    LPCSTR message = nullptr;
    int16_t* value = nullptr;  // the module's variable
    LPCSTR choices = nullptr;  // choices: the letters, in the order of their radio buttons
} SAVERSETTING;

typedef struct SAVERMODULE {
    LPCSTR title;
    WORD flag_rule;                // SAVER_YES_ONLY_Y or SAVER_YES_UNLESS_N
    const SAVERSETTING* settings;  // the enabled flag first
    WORD setting_count;            // SAVER_TABLE fills both from the table
    // After the settings are read at load: work a module needs before its first run (the screen
    // size, memory for its lifetime). FALSE refuses the load. May be null.
    BOOL (*initialise)(HINSTANCE instance) = nullptr;
    // In WEP: frees what `initialise` kept. May be null.
    void (*finish)(void) = nullptr;
    // Exports beyond the contract's, from ordinal 6 on.
    const EXPORTENTRY* extra_exports = nullptr;
    WORD extra_export_count = 0;
} SAVERMODULE;

// The settings and their count for a SAVERMODULE, from the table itself:
//   {.title = "Fade to black", .flag_rule = SAVER_YES_ONLY_Y, SAVER_TABLE(fade_settings)}
#define SAVER_TABLE(table) .settings = (table), .setting_count = static_cast<WORD>(std::size(table))

// Reads every setting of the module from WIN.INI into its variable.
void SaverReadSettings(const SAVERMODULE* module);
// Writes every setting to WIN.INI in table order; FALSE when a write failed.
BOOL SaverWriteSettings(const SAVERMODULE* module);
// Stores the enabled flag through `enabled` and returns the title.
LPCSTR SaverReportInit(const SAVERMODULE* module, int16_t* enabled);
// Whether the dialog accepts `value` for the setting.
BOOL SaverInRange(const SAVERSETTING* setting, int16_t value);
// The setting whose variable is `value`, or null.
const SAVERSETTING* SaverSettingOf(const SAVERMODULE* module, const int16_t* value);
// A number as a drawing run uses it: brought into the range the dialog accepts, because WIN.INI
// may hold anything and a count or size in the thousands would stall the screen. Compared
// unsigned for SAVER_NUMBER and signed for SAVER_SIGNED; numbers without a range come as they are.
int16_t SaverRunValue(const SAVERMODULE* module, const int16_t* value);
