// The argument vector: the program's own name first, then the words of the argument text that
// the host holds, split in place; quoted words keep their quotes.
#include <cstring>

#include "hostlink/hostlink.h"

int16_t argc = 0;
char* argv[ARGV_ENTRIES];

static char argument_text[256];
static char program_name[80];

// The module path cut at its last "." and after its last "\", lower-cased.
static void take_program_name(HINSTANCE instance) {
    GetModuleFileName(instance, program_name, sizeof program_name);
    char* dot = std::strrchr(program_name, '.');
    if (dot) {
        *dot = '\0';
    }
    char* backslash = std::strrchr(program_name, '\\');
    if (backslash) {
        std::memmove(program_name, backslash + 1, std::strlen(backslash + 1) + 1);
    }
    for (char* p = program_name; *p; ++p) {
        if (*p >= 'A' && *p <= 'Z') {
            *p = static_cast<char>(*p - 'A' + 'a');
        }
    }
}

// A quoted word runs to the next quote that is not doubled; the character after that closing
// quote ends the word.
static char* end_of_quoted_word(char* p) {
    for (++p; *p; ++p) {
        if (*p == '"') {
            if (p[1] == '"') {
                ++p;
                continue;
            }
            return p + 1;
        }
    }
    return p;
}

static int is_blank(char c) {
    return c == ' ' || c == '\t';
}

void build_argv(HINSTANCE instance) {
    for (int i = 0; i < ARGV_ENTRIES; ++i) {
        argv[i] = nullptr;
    }
    take_program_name(instance);
    argv[0] = program_name;
    argc = 1;
    const char* text = host_argline();
    if (!text[0]) {
        return;
    }
    std::strncpy(argument_text, text, sizeof argument_text - 1);
    argument_text[sizeof argument_text - 1] = '\0';
    char* p = argument_text;
    while (argc < ARGV_ENTRIES) {
        while (is_blank(*p)) {
            ++p;
        }
        if (!*p) {
            break;
        }
        argv[argc++] = p;
        if (*p == '"') {
            p = end_of_quoted_word(p);
        } else {
            while (*p && !is_blank(*p)) {
                ++p;
            }
        }
        if (!*p) {
            break;
        }
        *p++ = '\0';
    }
}
