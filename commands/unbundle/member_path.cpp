#include "member_path.h"

#include <cstring>

#include "ascii_case.h"

static const int NAME_CHARS = 8;
static const int EXTENSION_CHARS = 3;

static int is_dot_or_dot_dot(const char* component, int length) {
    return (length == 1 && component[0] == '.') ||
           (length == 2 && component[0] == '.' && component[1] == '.');
}

static int is_ascii_alphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A character that a DOS name cannot hold becomes "_": a blank, "+", ",;=[]", a colon, a byte
// above 127, a "." left inside the name, and a backslash, which is a character of the member's
// name, not a separator, and must not open a directory that the name did not ask for.
static char dos_name_char(char c) {
    static const char OTHER_DOS_CHARS[] = "!#$%&'()-@^_`{}~";
    return is_ascii_alphanumeric(c) || (c != '\0' && std::strchr(OTHER_DOS_CHARS, c)) ? c : '_';
}

// One component as an 8.3 name: the part before its last "." cut to 8 characters (dots left in
// it become "_", an empty one is "_"), then "." and at most 3 characters of the extension. The
// name's last component always gets its "."; the result's length is returned.
static int convert_component(const char* component, int length, int is_last, char* out) {
    int dot = length - 1;
    while (dot >= 0 && component[dot] != '.') {
        --dot;
    }
    int has_dot = dot >= 0 || is_last;
    int name_length = dot >= 0 ? dot : length;
    int written = 0;
    for (int i = 0; i < name_length && i < NAME_CHARS; ++i) {
        out[written++] = dos_name_char(component[i]);
    }
    if (name_length == 0) {
        out[written++] = '_';
    }
    if (has_dot) {
        out[written++] = '.';
        for (int i = dot + 1; dot >= 0 && i < length && i <= dot + EXTENSION_CHARS; ++i) {
            out[written++] = dos_name_char(component[i]);
        }
    }
    return written;
}

int form_member_path(const char* name, char* path) {
    size_t name_length = std::strlen(name);
    int directory = name_length > 0 && name[name_length - 1] == '/';
    const char* rest = std::strncmp(name, "./", 2) == 0 ? name + 2 : name;
    char* out = path;
    while (*rest) {
        if (*rest == '/') {
            ++rest;
            continue;
        }
        const char* end = std::strchr(rest, '/');
        if (!end) {
            end = rest + std::strlen(rest);
        }
        int length = static_cast<int>(end - rest);
        if (!is_dot_or_dot_dot(rest, length)) {
            if (out != path) {
                *out++ = '\\';
            }
            out += convert_component(rest, length, *end == '\0', out);
        }
        rest = end;
    }
    *out = '\0';
    upper_case_ascii(path);
    return directory;
}
