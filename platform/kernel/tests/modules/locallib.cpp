// A library that keeps a local block from its initialisation to its exit routine, as a library
// with lifetime memory does: the block holds "kept", READ locks it from any task and returns its
// first letter, FORGET makes the exit routine leave the block behind.
#include <cstring>

#include "win16.h"

namespace {

HLOCAL g_block;
bool g_forget = false;

int LibMain(HINSTANCE, WORD, WORD, LPSTR) {
    g_block = LocalAlloc(LMEM_MOVEABLE, 32);
    if (!g_block) {
        return 0;
    }
    auto* text = static_cast<char*>(LocalLock(g_block));
    std::strcpy(text, "kept");
    LocalUnlock(g_block);
    return 1;
}

int WEP(int) {
    if (!g_forget) {
        LocalFree(g_block);
    }
    return 1;
}

int READ() {
    auto* text = static_cast<const char*>(LocalLock(g_block));
    int first = text ? text[0] : 0;
    LocalUnlock(g_block);
    return first;
}

int FORGET() {
    g_forget = true;
    return 1;
}

const EXPORTENTRY exports[] = {
    {1, "WEP", EXPORTPROC(WEP)},
    {2, "READ", EXPORTPROC(READ)},
    {3, "FORGET", EXPORTPROC(FORGET)},
};

}  // namespace

extern "C" const MODULEDEFINITION velora_module = {MODULE_LIBRARY, nullptr, LibMain,
                                                   exports,        3,       1024};
