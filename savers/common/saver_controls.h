// The controls every compact module's dialog has at the same id, for the module's table and its
// resource script alike (plain defines, so the resource compiler reads them too).
#pragma once

#define SAVER_OK_BUTTON 1
#define SAVER_CANCEL_BUTTON 2
#define SAVER_ENABLED_BOX 3
// The edit controls, in the order of their labels.
#define SAVER_FIRST_FIELD 4
#define SAVER_SECOND_FIELD 5
#define SAVER_TITLE_LINE 256
#define SAVER_ABOUT_LINE 257
// The labels, the shade box and the divider number on from here.
#define SAVER_FIRST_LABEL 258
