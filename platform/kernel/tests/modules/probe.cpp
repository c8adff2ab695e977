/*
 * Keeps a text log in one buffer of the module: RECORD appends an event and a newline, LOG hands
 * out the buffer itself, CLEAR empties it.
 */
#include <cstring>

#include "win16.h"

namespace {

char g_log[4096];

void RECORD(LPCSTR event) {
    size_t used = std::strlen(g_log);
    size_t room = sizeof g_log - used - 1;
    size_t length = std::strlen(event);
    // `room` already leaves out the final NUL and the extra 1 is the newline; an event that does
    // not fit whole is dropped.
    if (length + 1 > room) {
        return;
    }
    std::memcpy(g_log + used, event, length);
    g_log[used + length] = '\n';
    g_log[used + length + 1] = '\0';
}

LPCSTR LOG() {
    return g_log;
}

void CLEAR() {
    g_log[0] = '\0';
}

const EXPORTENTRY exports[] = {
    {1, "RECORD", EXPORTPROC(RECORD)},
    {2, "LOG", EXPORTPROC(LOG)},
    {3, "CLEAR", EXPORTPROC(CLEAR)},
};

}  // namespace

extern "C" const MODULEDEFINITION velora_module = {MODULE_LIBRARY, nullptr, nullptr, exports, 3, 0};
