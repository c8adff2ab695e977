// PICKAPP's own pieces: the association list, the program lookup, the command built from a
// template, the choice box, the self-check and the message box.
#pragma once

#include <cstdint>

#include "win16.h"

inline constexpr int16_t MAX_ENTRIES = 50;
inline constexpr int16_t TEMPLATE_SIZE = 128;  // a template of up to 127 characters
inline constexpr int16_t KEY_LIST_SIZE = 1600;
inline constexpr int16_t BASE_PATH_SIZE = 90;
inline constexpr int16_t MAX_COMMAND = 79;  // a command this long or longer is not started

inline constexpr int LIST_SHADE = 98;
inline constexpr int LIST_TITLE = 99;
inline constexpr int FIRST_BUTTON = 101;

struct AssociationEntry {
    HLOCAL template_block;
    char* command_template;  // the locked copy of the profile value
    HICON icon;
    bool own_icon;  // extracted from the program file (destroyed at the end)
};

// Program-wide state.
extern HINSTANCE app_instance;
extern AssociationEntry entries[MAX_ENTRIES];
extern int16_t entry_count;
extern char file_extension[4];
extern char base_path[BASE_PATH_SIZE];
extern HICON no_icon;  // "NOICON", loaded once for every entry that needs it

// Whether profile key `key` belongs to the extension: its first characters are the extension
// (any case) and a digit follows.
bool key_matches(const char* key, const char* extension);
// Fills `entries` from WIN.INI "Multiple Extensions"; false when the key list cannot be had.
bool build_association_list();
void sort_association_list();
void free_association_list();

// The program part of a template: up to the first space, tab or "^".
void program_part(const char* command_template, char* program, int size);
// The program file of a template, searched as a DOS shell would; false when there is none.
bool find_program_file(const char* command_template, char* found, int size);
// "Editor" for "C:\TOOLS\EDITOR.EXE ^.txt".
void program_display_name(const char* command_template, char* name, int size);

// The command line of `command_template` for the file: its first "^" replaced by the file's
// path without extension; false when it would be MAX_COMMAND characters or longer.
bool build_command(const char* command_template, const char* path_without_extension, char* command,
                   int size);
void start_entry(int16_t index);

// The button faces, the focus pen and "NOICON"; false when one cannot be loaded.
bool load_pictures();
void free_pictures();
// The choice box: the chosen entry's index, or -1.
int16_t run_choice_box();

// Whether the program's own module file is as it was built.
bool module_file_intact();

void show_message(const char* text, const char* caption, UINT style);
