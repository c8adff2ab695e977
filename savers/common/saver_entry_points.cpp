#include "saver_module.h"

int WEP(int) {
    if (SAVER_MODULE.finish) {
        SAVER_MODULE.finish();
    }
    return 1;
}

LPCSTR SAVERINIT(int16_t* enabled) {
    return SaverReportInit(&SAVER_MODULE, enabled);
}

// Settings are read here and nowhere else: a change to WIN.INI shows from the next load on.
int SaverLibraryInit(HINSTANCE instance, WORD, WORD, LPSTR) {
    SaverAddOwnExports();
    SaverReadSettings(&SAVER_MODULE);
    if (SAVER_MODULE.initialise && !SAVER_MODULE.initialise(instance)) {
        return 0;
    }
    return 1;
}
