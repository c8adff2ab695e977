// The compact modules: their initialisation runs at load without being exported.
#include "saver_module.h"

static const EXPORTENTRY compact_exports[] = {
    {SAVER_ORDINAL_WEP, "WEP", EXPORTPROC(WEP)},
    {SAVER_ORDINAL_INIT, "SAVERINIT", EXPORTPROC(SAVERINIT)},
    {SAVER_ORDINAL_DRAW, "SAVERDRAW", EXPORTPROC(SAVERDRAW)},
    {SAVER_ORDINAL_DIALOG, "SAVERDLGPROC", EXPORTPROC(SAVERDLGPROC)},
};

extern "C" const MODULEDEFINITION velora_module = {MODULE_LIBRARY,  nullptr, SaverLibraryInit,
                                                   compact_exports, 4,       0};
