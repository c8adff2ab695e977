/*
 * Folds a to z by arithmetic, changing whole texts in place.
 */
#include "ascii_case.h"

char upper_ascii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void upper_case_ascii(char* text) {
    for (; *text; ++text) {
        *text = upper_ascii(*text);
    }
}
