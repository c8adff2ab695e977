// The module's export table: the contract's ordinals 1 to 4, 5 for LIBMAIN where the group
// exports its initialisation (SAVER_EXPORTS_LIBMAIN), then the module's own from ordinal 6 on.
// The module's own entries are added when the library initialises: its table's function
// addresses are only set once every file's static data is, in no order one file can rely on.
#include "saver_module.h"

enum {
    SAVER_GROUP_EXPORTS = SAVER_EXPORTS_LIBMAIN ? 5 : 4,
    SAVER_MOST_OWN_EXPORTS = 4,
};

static EXPORTENTRY saver_exports[SAVER_GROUP_EXPORTS + SAVER_MOST_OWN_EXPORTS] = {
    {SAVER_ORDINAL_WEP, "WEP", EXPORTPROC(WEP)},
    {SAVER_ORDINAL_INIT, "SAVERINIT", EXPORTPROC(SAVERINIT)},
    {SAVER_ORDINAL_DRAW, "SAVERDRAW", EXPORTPROC(SAVERDRAW)},
    {SAVER_ORDINAL_DIALOG, "SAVERDLGPROC", EXPORTPROC(SAVERDLGPROC)},
    {SAVER_ORDINAL_LIBMAIN, "LIBMAIN", EXPORTPROC(SaverLibraryInit)},
};

extern "C" {
MODULEDEFINITION velora_module = {MODULE_LIBRARY,      nullptr, SaverLibraryInit, saver_exports,
                                  SAVER_GROUP_EXPORTS, 0};
}

void SaverAddOwnExports(void) {
    if (velora_module.export_count != SAVER_GROUP_EXPORTS) {
        return;
    }
    for (WORD i = 0; i < SAVER_MODULE.extra_export_count && i < SAVER_MOST_OWN_EXPORTS; ++i) {
        saver_exports[velora_module.export_count++] = SAVER_MODULE.extra_exports[i];
    }
}
