// The check that the program's own module file is as the build left it: the checksum the build
// stamped into the file must match the file's bytes.
#include <cstring>

#include "pickapp/module_checksum.h"
#include "pickapp/pickapp.h"

// The tag is spelled out only here, so the file holds it once; the value is the stamp's.
extern const ChecksumRecord checksum_record;
const ChecksumRecord checksum_record = {
    {'P', 'I', 'C', 'K', 'A', 'P', 'P', '-', 'S', 'E', 'L', 'F', 'S', 'U', 'M', '!'}, {0, 0, 0, 0}};

static constexpr UINT CHUNK = 16384;

bool module_file_intact() {
    char path[128];
    if (GetModuleFileName(app_instance, path, sizeof path) == 0) {
        return false;
    }
    HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR) {
        return false;
    }
    LONG size = _llseek(file, 0, 2);
    _llseek(file, 0, 0);
    HGLOBAL block = size > 0 ? GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size)) : HGLOBAL();
    bool intact = false;
    if (block) {
        auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
        LONG read = 0;
        while (read < size) {
            UINT want =
                size - read < static_cast<LONG>(CHUNK) ? static_cast<UINT>(size - read) : CHUNK;
            UINT got = _lread(file, bytes + read, want);
            if (got == 0 || got == static_cast<UINT>(HFILE_ERROR)) {
                break;
            }
            read += static_cast<LONG>(got);
        }
        if (read == size) {
            long offset =
                checksum_value_offset(bytes, static_cast<size_t>(size), checksum_record.tag);
            intact = offset >= 0 && module_checksum(bytes, static_cast<size_t>(size),
                                                    static_cast<size_t>(offset)) ==
                                        stored_checksum(bytes, static_cast<size_t>(offset));
        }
        GlobalUnlock(block);
        GlobalFree(block);
    }
    _lclose(file);
    return intact;
}
