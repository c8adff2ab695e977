// How the test modules write to PROBE.DLL.
#pragma once

#include <cstdio>

#include "win16.h"

inline void probe_record(const char* event) {
    HINSTANCE probe = LoadLibrary("PROBE.DLL");
    if (probe.value() < 32) {
        return;
    }
    auto record = reinterpret_cast<void (*)(LPCSTR)>(GetProcAddress(probe, "RECORD"));
    record(event);
    FreeLibrary(probe);
}
