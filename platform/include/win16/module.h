// Modules: programs and libraries, their definitions, loading and exports.
#pragma once

#include "win16/types.h"

using WINMAINPROC = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);
// Library initialisation: a zero result refuses the load.
using LIBMAINPROC = int (*)(HINSTANCE instance, WORD data_segment, WORD heap_size,
                            LPSTR command_line);
using WEPPROC = int (*)(int exit_kind);

inline constexpr WORD MODULE_PROGRAM = 1;
inline constexpr WORD MODULE_LIBRARY = 2;

// Exit kinds passed to a library's WEP.
inline constexpr int WEP_FREE_DLL = 0;
inline constexpr int WEP_SYSTEM_EXIT = 1;

struct EXPORTENTRY {
    WORD ordinal;
    LPCSTR name;
    FARPROC proc;
};

// Every module defines one of these, named `velora_module`, with C linkage.
struct MODULEDEFINITION {
    WORD kind;            // MODULE_PROGRAM or MODULE_LIBRARY
    WINMAINPROC winmain;  // programs: the entry point
    LIBMAINPROC libmain;  // libraries: the initialisation routine, or null
    const EXPORTENTRY* exports;
    WORD export_count;
    WORD heap_size;  // the local heap the module declares; passed to the initialisation
};

// Casts a procedure to the generic FARPROC of an export table.
template <typename Procedure>
FARPROC EXPORTPROC(Procedure procedure) {
    return reinterpret_cast<FARPROC>(procedure);
}

// An ordinal where the API takes a name (the high word of the pointer is 0).
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return reinterpret_cast<uintptr_t>(name) < 0x10000;
}

HINSTANCE LoadLibrary(LPCSTR file_name);  // a value below 32 is an error code
void FreeLibrary(HINSTANCE library);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name_or_ordinal);
HMODULE GetModuleHandle(LPCSTR module_name);
int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size);
int GetModuleUsage(HINSTANCE module);
// Starts a program; a result above 32 is success, below it an error code.
UINT WinExec(LPCSTR command_line, UINT show);
