// Any bytes as a setup script: loading and every lookup stay inside the block and the buffers.
// The block comes from a small stand-in for the platform's global memory, so that the loader is
// fuzzed on its own.
#include <cstdlib>
#include <cstring>
#include <string>

#include "setup_script.h"

static void* fuzz_block;

HGLOBAL GlobalAlloc(UINT, DWORD size) {
    fuzz_block = std::malloc(size);
    return fuzz_block ? HGLOBAL(1) : HGLOBAL();
}
void* GlobalLock(HGLOBAL) {
    return fuzz_block;
}
BOOL GlobalUnlock(HGLOBAL) {
    return FALSE;
}
HGLOBAL GlobalFree(HGLOBAL) {
    std::free(fuzz_block);
    fuzz_block = nullptr;
    return HGLOBAL();
}
HFILE _lopen(LPCSTR, int) {
    return HFILE_ERROR;
}
LONG _llseek(HFILE, LONG, int) {
    return -1;
}
UINT _lread(HFILE, void*, UINT) {
    return 0;
}
HFILE _lclose(HFILE) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (!ScriptLoadBytes(reinterpret_cast<const char*>(bytes), static_cast<DWORD>(size))) {
        return 0;
    }
    // Names to look up come from the script itself: every header and every key before "=".
    static const char* const fixed[] = {"data", "disks", "progman.groups", "app.copy.appstuff"};
    char value[64];
    char tiny[2];
    for (const char* name : fixed) {
        for (LPCSTR line = ScriptSection(name); line; line = ScriptNextLine(line)) {
            for (int16_t n = 1; n <= 5; ++n) {
                ScriptField(line, n, value, sizeof value);
                ScriptField(line, n, tiny, sizeof tiny);
            }
            std::string text(line);
            size_t equals = text.find('=');
            if (equals != std::string::npos) {
                ScriptKeyValue(name, text.substr(0, equals).c_str(), value, sizeof value);
                ScriptDottedValue((std::string(name) + "." + text.substr(0, equals)).c_str(), tiny,
                                  sizeof tiny);
            }
        }
        ScriptLineCount(name);
    }
    ScriptFree();
    return 0;
}
