/*
 * Reports its init, with the heap size it was given, and its exit to the probe log, and counts
 * calls in g_count, so the caller can tell fresh data from data still in use.
 */
#include <cstdio>

#include "probe_client.h"

namespace {

int g_count = 0;

int LibMain(HINSTANCE, WORD, WORD heap_size, LPSTR) {
    char event[64];
    std::snprintf(event, sizeof event, "testlib init heap=%u", heap_size);
    probe_record(event);
    return 1;
}

int WEP(int exit_kind) {
    char event[64];
    std::snprintf(event, sizeof event, "testlib wep %d", exit_kind);
    probe_record(event);
    return 1;
}

int COUNT() {
    // Counts before returning, so the first call on fresh data gives 1.
    return ++g_count;
}

const EXPORTENTRY exports[] = {
    {1, "WEP", EXPORTPROC(WEP)},
    {2, "COUNT", EXPORTPROC(COUNT)},
};

}  // namespace

extern "C" const MODULEDEFINITION velora_module = {MODULE_LIBRARY, nullptr, LibMain,
                                                   exports,        2,       1024};
