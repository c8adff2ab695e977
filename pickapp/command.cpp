// Starting an entry: its template with the first "^" standing for the file's path without its
// extension.
#include <cstring>

#include "pickapp/pickapp.h"

bool build_command(const char* command_template, const char* path_without_extension, char* command,
                   int size) {
    const char* caret = std::strchr(command_template, '^');
    size_t before =
        caret ? static_cast<size_t>(caret - command_template) : std::strlen(command_template);
    size_t inserted = caret ? std::strlen(path_without_extension) : 0;
    size_t after = caret ? std::strlen(caret + 1) : 0;
    size_t length = before + inserted + after;
    if (length >= static_cast<size_t>(MAX_COMMAND) || length >= static_cast<size_t>(size)) {
        return false;
    }
    std::memcpy(command, command_template, before);
    if (caret) {
        std::memcpy(command + before, path_without_extension, inserted);
        std::memcpy(command + before + inserted, caret + 1, after);
    }
    command[length] = '\0';
    return true;
}

// The outcome is not looked at: a program that cannot be started gives no message.
void start_entry(int16_t index) {
    char command[TEMPLATE_SIZE + BASE_PATH_SIZE];
    if (build_command(entries[index].command_template, base_path, command, sizeof command)) {
        WinExec(command, SW_SHOWNORMAL);
    }
}
