// MAKETEMPNAME: the first name PREFIXnnn.EXT, nnn from 000 to 999, that no file in the module's
// directory has yet. The name is put together piece by piece, so that a "%" in the directory,
// the prefix or the extension is only a character of the name.
#include <cstring>

#include "vellib.h"

static const int16_t TEMP_NAME_SIZE = 144;
static const int MODULE_PATH_SIZE = 128;
static const int16_t TEMP_NUMBERS = 1000;

// Writes the three digits of `number` into `digits`.
static void PutThreeDigits(char* digits, int16_t number) {
    digits[0] = static_cast<char>('0' + number / 100);
    digits[1] = static_cast<char>('0' + number / 10 % 10);
    digits[2] = static_cast<char>('0' + number % 10);
}

int16_t MAKETEMPNAME(HINSTANCE module, LPSTR name, LPCSTR prefix, LPCSTR extension) {
    char path[MODULE_PATH_SIZE];
    if (GetModuleFileName(module, path, sizeof path) == 0) {
        return 0;
    }
    char* backslash = std::strrchr(path, '\\');
    if (backslash == nullptr) {
        return 0;
    }
    size_t directory_length = static_cast<size_t>(backslash + 1 - path);
    size_t prefix_length = std::strlen(prefix);
    size_t extension_length = std::strlen(extension);
    size_t length = directory_length + prefix_length + 3 + 1 + extension_length;
    if (length >= static_cast<size_t>(TEMP_NAME_SIZE)) {
        return 0;
    }
    std::memcpy(name, path, directory_length);
    std::memcpy(name + directory_length, prefix, prefix_length);
    char* digits = name + directory_length + prefix_length;
    digits[3] = '.';
    std::memcpy(digits + 4, extension, extension_length + 1);
    for (int16_t number = 0; number < TEMP_NUMBERS; ++number) {
        PutThreeDigits(digits, number);
        OFSTRUCT found;
        if (OpenFile(name, &found, OF_EXIST) == HFILE_ERROR) {
            return static_cast<int16_t>(length);
        }
    }
    return 0;
}
