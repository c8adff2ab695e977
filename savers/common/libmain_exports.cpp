// The other modules export their initialisation as LIBMAIN.
#include "saver_module.h"

// Lists the exports of a module whose initialisation is exported too: SaverLibraryInit is both the
// LIBMAIN entry and the definition's own initialiser.
static const EXPORTENTRY library_exports[] = {
    {SAVER_ORDINAL_WEP, "WEP", EXPORTPROC(WEP)},
    {SAVER_ORDINAL_INIT, "SAVERINIT", EXPORTPROC(SAVERINIT)},
    {SAVER_ORDINAL_DRAW, "SAVERDRAW", EXPORTPROC(SAVERDRAW)},
    {SAVER_ORDINAL_DIALOG, "SAVERDLGPROC", EXPORTPROC(SAVERDLGPROC)},
    {SAVER_ORDINAL_LIBMAIN, "LIBMAIN", EXPORTPROC(SaverLibraryInit)},
};

// The 5 must match the number of table entries.
extern "C" const MODULEDEFINITION velora_module = {MODULE_LIBRARY,  nullptr, SaverLibraryInit,
                                                   library_exports, 5,       0};
