/*
 * Logs how it was started, does what its command tail names (use a library, yield, log the current
 * directory or start another copy of itself), then logs "end". A tail it does not know, such as
 * "child", goes straight to the end.
 */
#include <cstdio>
#include <cstring>

#include "probe_client.h"

namespace {

int g_runs = 0;  // per instance: each instance has its own copy of the module's data

void use_library() {
    HINSTANCE library = LoadLibrary("TESTLIB");
    // LoadLibrary reports failure as a value below 32, which is no module to call or free.
    if (library.value() < 32) {
        probe_record("testprog no library");
        return;
    }
    // COUNT is ordinal 2 in TESTLIB, so both pointers reach one function and a freshly loaded
    // library logs "count 1 2".
    auto by_name = reinterpret_cast<int (*)()>(GetProcAddress(library, "COUNT"));
    auto by_ordinal = reinterpret_cast<int (*)()>(GetProcAddress(library, MAKEINTRESOURCE(2)));
    int first = by_name();
    int second = by_ordinal();
    char event[64];
    std::snprintf(event, sizeof event, "count %d %d", first, second);
    probe_record(event);
    FreeLibrary(library);
}

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR tail, int show) {
    ++g_runs;
    char path[128];
    GetModuleFileName(instance, path, sizeof path);
    char event[256];
    std::snprintf(event, sizeof event, "start [%s] prev=%d show=%d runs=%d file=%s", tail,
                  previous ? 1 : 0, show, g_runs, path);
    probe_record(event);
    if (std::strcmp(tail, "lib") == 0) {
        use_library();
    } else if (std::strncmp(tail, "yield", 5) == 0) {
        for (int i = 0; i < 3; ++i) {
            Yield();
        }
    } else if (std::strcmp(tail, "cwd") == 0) {
        char directory[80] = "";
        dos_getcwd(0, directory, sizeof directory);
        std::snprintf(event, sizeof event, "cwd=%s", directory);
        probe_record(event);
    } else if (std::strcmp(tail, "exec") == 0) {
        // WinExec reports success as a value above 32; logging just that comparison keeps the
        // event free of the actual value.
        UINT result = WinExec("TESTPROG child", SW_SHOWNORMAL);
        std::snprintf(event, sizeof event, "exec result above 32: %d", result > 32 ? 1 : 0);
        probe_record(event);
    }
    probe_record("end");
    // The exit code shows which tail arrived: "lib" gives 3, "child" gives 5.
    return static_cast<int>(std::strlen(tail));
}

}  // namespace

extern "C" const MODULEDEFINITION velora_module = {MODULE_PROGRAM, WinMain, nullptr, nullptr, 0, 0};
