#include "saver_module.h"

int WEP(int) {
    return 1;
}

LPCSTR SAVERINIT(int16_t* enabled) {
    return SaverReportInit(&SAVER_MODULE, enabled);
}

// Settings are read here and nowhere else: a change to WIN.INI shows from the next load on.
int SaverLibraryInit(HINSTANCE, WORD, WORD, LPSTR) {
    SaverReadSettings(&SAVER_MODULE);
    return 1;
}
