// Finding the program file of a template the way the DOS shell finds a program: the path as
// given, then with .COM, .EXE and .BAT, then along PATH when no directory was given.
#include <cctype>
#include <cstring>

#include "pickapp/pickapp.h"

static constexpr int FULL_PATH_SIZE = 81;  // 80 characters
// Tried in this order, so in one directory EDITOR.COM is found before EDITOR.EXE.
static constexpr const char* PROGRAM_EXTENSIONS[] = {".COM", ".EXE", ".BAT"};

void program_part(const char* command_template, char* program, int size) {
    // "C:\TOOLS\EDITOR.EXE ^.txt" is cut at the space, after 19 characters. A longer program than
    // the buffer holds is shortened, so `size` must be at least 1.
    int length = static_cast<int>(std::strcspn(command_template, " \t^"));
    if (length > size - 1) {
        length = size - 1;
    }
    std::memcpy(program, command_template, static_cast<size_t>(length));
    program[length] = '\0';
}

static bool file_exists(const char* path) {
    unsigned attributes = 0;
    // The call gives 0 on success; a directory that bears the program's name does not count.
    return dos_getfileattr(path, &attributes) == 0 && (attributes & DOS_A_SUBDIR) == 0;
}

// Tests a full path: as it is when its name has an extension, else with each program extension.
static bool test_path(const char* path, bool has_extension, char* found, int size) {
    if (has_extension) {
        // A path too long for the caller's buffer counts as not found, which keeps the copy below
        // within bounds.
        if (!file_exists(path) || static_cast<int>(std::strlen(path)) >= size) {
            return false;
        }
        std::strcpy(found, path);
        return true;
    }
    for (const char* extension : PROGRAM_EXTENSIONS) {
        // Room for a path of 80 characters, an extension of 4 and the closing zero.
        char candidate[FULL_PATH_SIZE + 4];
        std::strcpy(candidate, path);
        std::strcat(candidate, extension);
        if (file_exists(candidate) && static_cast<int>(std::strlen(candidate)) < size) {
            std::strcpy(found, candidate);
            return true;
        }
    }
    return false;
}

static bool search_path(const char* name, const char* extension, char* found, int size) {
    const char* path = rt_getenv("PATH");
    if (!path) {
        return false;
    }
    while (*path) {
        size_t length = std::strcspn(path, ";");
        char directory[FULL_PATH_SIZE];
        // Empty entries of PATH and those over 80 characters are passed over, and the search goes
        // on with the next.
        if (length > 0 && length < sizeof directory) {
            std::memcpy(directory, path, length);
            directory[length] = '\0';
            // Holds 161 characters: a directory of 80, a backslash and 80 for name and extension
            // together, which the caller must not exceed.
            char joined[FULL_PATH_SIZE * 2];
            std::strcpy(joined, directory);
            // An entry such as "C:\" already ends in its backslash.
            if (joined[length - 1] != '\\') {
                std::strcat(joined, "\\");
            }
            std::strcat(joined, name);
            std::strcat(joined, extension);
            char full[FULL_PATH_SIZE];
            if (rt_fullpath(full, joined, sizeof full) &&
                test_path(full, *extension != '\0', found, size)) {
                return true;
            }
        }
        // Moves to the semicolon or the end; stepping over the semicolon is what lets the loop get
        // past an empty entry.
        path += length;
        if (*path == ';') {
            ++path;
        }
    }
    return false;
}

bool find_program_file(const char* command_template, char* found, int size) {
    char program[TEMPLATE_SIZE];
    program_part(command_template, program, sizeof program);
    char drive[3];
    char directory[TEMPLATE_SIZE];
    char name[TEMPLATE_SIZE];
    char extension[TEMPLATE_SIZE];
    // A template without a file name, such as one that starts with "^", has no program to look
    // for.
    if (rt_splitpath(program, drive, sizeof drive, directory, sizeof directory, name, sizeof name,
                     extension, sizeof extension) != 0 ||
        name[0] == '\0') {
        return false;
    }
    char rejoined[TEMPLATE_SIZE];
    if (rt_makepath(rejoined, sizeof rejoined, drive, directory, name, extension) != 0) {
        return false;
    }
    char full[FULL_PATH_SIZE];
    if (!rt_fullpath(full, rejoined, sizeof full)) {
        return false;
    }
    bool has_extension = extension[0] != '\0';
    // The path as given goes first, so for a bare name the current directory comes before PATH.
    if (test_path(full, has_extension, found, size)) {
        return true;
    }
    // A template that names a directory is never looked for elsewhere.
    return directory[0] == '\0' && search_path(name, extension, found, size);
}

void program_display_name(const char* command_template, char* name, int size) {
    char program[TEMPLATE_SIZE];
    program_part(command_template, program, sizeof program);
    char base[TEMPLATE_SIZE];
    // Only the base name is asked for; when the split fails the button's text is left empty.
    if (rt_splitpath(program, nullptr, 0, nullptr, 0, base, sizeof base, nullptr, 0) != 0) {
        base[0] = '\0';
    }
    int i = 0;
    // Leaves room for the closing zero, so a long name is cut to size - 1 characters.
    for (; base[i] && i < size - 1; ++i) {
        char c = base[i];
        name[i] = static_cast<char>(i == 0 ? std::toupper(static_cast<unsigned char>(c))
                                           : std::tolower(static_cast<unsigned char>(c)));
    }
    name[i] = '\0';
}
