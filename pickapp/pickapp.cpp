// PICKAPP: started with a file's path, it offers the programs that WIN.INI "Multiple Extensions"
// registers for the file's extension and starts the one the user picks.
#include <cctype>
#include <cstring>

#include "pickapp/pickapp.h"

HINSTANCE app_instance;
char file_extension[4];
char base_path[BASE_PATH_SIZE];
HICON no_icon;

static constexpr const char* CAPTION = "Velora";

// Step 4 of the start-up: the path without its extension and the extension in capitals; false
// when the command line is empty, has no "." or is too long.
static bool split_file_name(const char* command_line) {
    size_t length = std::strlen(command_line);
    const char* dot = std::strrchr(command_line, '.');
    if (length == 0 || !dot || length > BASE_PATH_SIZE - 1) {
        return false;
    }
    size_t base_length = static_cast<size_t>(dot - command_line);
    std::memcpy(base_path, command_line, base_length);
    base_path[base_length] = '\0';
    size_t i = 0;
    for (; i < 3 && dot[1 + i]; ++i) {
        file_extension[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(dot[1 + i])));
    }
    file_extension[i] = '\0';
    return true;
}

static void offer_and_start() {
    if (entry_count == 1) {
        start_entry(0);
    } else if (entry_count > 1) {
        int16_t chosen = run_choice_box();
        if (chosen >= 0) {
            start_entry(chosen);
        }
    }
}

static int pickapp_main(const char* command_line) {
    if (HIBYTE(HIWORD(GetVersion())) < 5) {
        show_message("Velora Multiple Associations requires DOS 5.0 or higher to run", CAPTION,
                     MB_ICONEXCLAMATION | MB_OK);
        return 0;
    }
    if (!module_file_intact()) {
        show_message(
            "PICKAPP.EXE has been altered or damaged and will not run. Install Velora "
            "again to repair it.",
            CAPTION, MB_ICONSTOP | MB_OK);
        return 0;
    }
    if (!split_file_name(command_line)) {
        return 1;
    }
    HINSTANCE controls = LoadLibrary("BWCC.DLL");
    if (load_pictures() && build_association_list()) {
        sort_association_list();
        offer_and_start();
    }
    free_association_list();
    free_pictures();
    if (controls.value() >= 32) {
        FreeLibrary(controls);
    }
    return 1;
}

static int WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
    app_instance = instance;
    return pickapp_main(command_line ? command_line : "");
}

extern "C" const MODULEDEFINITION velora_module = {MODULE_PROGRAM, WinMain, nullptr, nullptr, 0, 0};
