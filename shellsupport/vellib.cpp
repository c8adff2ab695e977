// VELLIB's initialisation, exit routine and export table.
#include <iterator>

#include "vellib.h"

HINSTANCE vellib_instance;

// The data segment is fixed and shared by every caller; a library that declares a local heap
// has it locked at load and unlocks it so the system may move it.
static int VellibInit(HINSTANCE instance, WORD, WORD heap_size, LPSTR) {
    vellib_instance = instance;
    if (heap_size != 0) {
        UnlockSegment(0xFFFF);
    }
    return 1;
}

// Program Manager's windows are put back by UNSUBCLASSPROGMAN, which the shell calls before it
// unloads the library; the exit routine only undoes what needs no other program.
int WEP(int) {
    ENABLEAUTORAISE(vellib_shell_window, 0);
    RemoveActivityHook();
    return 1;
}

static const EXPORTENTRY vellib_exports[] = {
    {VELLIB_ORDINAL_WEP, "WEP", EXPORTPROC(WEP)},
    {VELLIB_ORDINAL_INITWINDOWHANDLE, "INITWINDOWHANDLE", EXPORTPROC(INITWINDOWHANDLE)},
    {VELLIB_ORDINAL_GETMESSAGEHOOK, "GETMESSAGEHOOK", EXPORTPROC(GETMESSAGEHOOK)},
    {VELLIB_ORDINAL_LOADBITMAPFILE, "LOADBITMAPFILE", EXPORTPROC(LOADBITMAPFILE)},
    {VELLIB_ORDINAL_SAVEBITMAPFILE, "SAVEBITMAPFILE", EXPORTPROC(SAVEBITMAPFILE)},
    {VELLIB_ORDINAL_MAKETEMPNAME, "MAKETEMPNAME", EXPORTPROC(MAKETEMPNAME)},
    {VELLIB_ORDINAL_HASEVENT, "HASEVENT", EXPORTPROC(HASEVENT)},
    {VELLIB_ORDINAL_AUTORAISEPERMISION, "AUTORAISEPERMISION", EXPORTPROC(AUTORAISEPERMISION)},
    {VELLIB_ORDINAL_OPTIONAUTORAISE, "OPTIONAUTORAISE", EXPORTPROC(OPTIONAUTORAISE)},
    {VELLIB_ORDINAL_ENABLEAUTORAISE, "ENABLEAUTORAISE", EXPORTPROC(ENABLEAUTORAISE)},
    {VELLIB_ORDINAL_TICKAUTORAISE, "TICKAUTORAISE", EXPORTPROC(TICKAUTORAISE)},
    {VELLIB_ORDINAL_SENDKEYS, "SENDKEYS", EXPORTPROC(SENDKEYS)},
    {VELLIB_ORDINAL_ANEVENT, "ANEVENT", EXPORTPROC(ANEVENT)},
    {VELLIB_ORDINAL_JRNLPLAYBACKHOOK, "JRNLPLAYBACKHOOK", EXPORTPROC(JRNLPLAYBACKHOOK)},
};

static const WORD VELLIB_HEAP_SIZE = 1024;

extern "C" const MODULEDEFINITION velora_module = {
    MODULE_LIBRARY,  nullptr, VellibInit, vellib_exports, std::size(vellib_exports),
    VELLIB_HEAP_SIZE};
