// Text helpers of the listings: the 12-character 8.3 name column and digit grouping.
#include <cstring>

#include "hostlink/hostlink.h"

char* pad_name_83(const char* path) {
    static char column[13];
    const char* backslash = std::strrchr(path, '\\');
    const char* name = backslash ? backslash + 1 : path;
    int filled = 0;
    while (filled < 12) {
        if (*name == '\0' || (*name == '.' && filled < 8)) {
            column[filled++] = ' ';
        } else {
            column[filled++] = *name++;
        }
    }
    column[12] = '\0';
    return column;
}

// Commas go in every three digits from the right. Each comma moves the rest of the text, its
// NUL and one byte more, one place on: the caller's buffer has room for that.
char* group_thousands(char* digits) {
    int n = static_cast<int>(std::strlen(digits)) - 1;
    int k = 0;
    while (n > 0 && digits[n - 1] >= '0' && digits[n - 1] <= '9') {
        ++k;
        if (k % 3 == 0) {
            size_t rest = std::strlen(digits + n) + 2;
            std::memmove(digits + n + 1, digits + n, rest);
            digits[n] = ',';
        }
        --n;
    }
    return digits;
}
