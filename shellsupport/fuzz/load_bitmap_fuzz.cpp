// LOADBITMAPFILE on any bytes: it gives a bitmap or 0, and reads no byte outside its blocks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_session.h"
#include "vellib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* name = vellib::fuzz::put_input({reinterpret_cast<const char*>(data), size});
    HBITMAP bitmap = LOADBITMAPFILE(HWND(), name);
    if (bitmap) {
        BITMAP description{};
        if (GetObject(bitmap, sizeof description, &description) == 0 || description.bmWidth <= 0 ||
            description.bmHeight <= 0) {
            std::abort();
        }
        DeleteObject(bitmap);
    }
    return 0;
}
