// SAMEFILE: walks whole drives and lists the files found more than once, by name and size (the
// default), by name alone, or by name, size and contents.
//
// An error message during the search stops the listing, and the command then ends with 1: the
// work was not done, and the exit code says so as for every other error.
#include <cstring>

#include "drive_walk.h"
#include "duplicate_report.h"
#include "file_list.h"
#include "hostlink/hostlink.h"

// Drive letters as the arguments name them; argv holds at most 19 arguments, the host may
// count more.
static const int16_t max_drives = 127;

static SearchMode search_mode = SEARCH_BY_SIZE;
static char drive_letters[max_drives + 1];

static const char* const search_words[] = {"size", "name", "content"};

// -1 to go on; otherwise the exit code, after the banner or a message.
static int16_t read_switches() {
    for (const char* letter = host_switches(); *letter; ++letter) {
        if (*letter == 's') {
            search_mode = SEARCH_BY_SIZE;
        } else if (*letter == 'n') {
            search_mode = SEARCH_BY_NAME;
        } else if (*letter == 'c') {
            search_mode = SEARCH_BY_CONTENT;
        } else if (*letter == 'v') {
            print_version(1, 0);
            return 0;
        } else {
            host_error(MSG_INVALID_SWITCH);
            return 1;
        }
    }
    return -1;
}

static int is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Each argument must be a drive: a letter and a colon. 0 when one is not. A drive named twice
// is walked once: walking it again would list every file on it as its own duplicate.
static int read_drives() {
    int16_t count = host_argc();
    if (count > max_drives) {
        return 0;
    }
    int16_t listed = 0;
    drive_letters[0] = '\0';
    for (int16_t i = 1; i <= count; ++i) {
        const char* argument = host_arg(i);
        if (!argument || std::strlen(argument) != 2 || !is_letter(argument[0]) ||
            argument[1] != ':') {
            return 0;
        }
        char letter = static_cast<char>(argument[0] & ~0x20);
        if (!std::strchr(drive_letters, letter)) {
            drive_letters[listed++] = letter;
            drive_letters[listed] = '\0';
        }
    }
    return 1;
}

static int16_t search() {
    host_printf("%cSearching by %c%s\n\n", 0x87, 0x86, search_words[search_mode]);
    int16_t result = static_cast<int16_t>(walk_drives(drive_letters));
    if (result == 0) {
        sort_files();
        trim_directories();
        host_progress_start(file_count);
        list_groups(search_mode);
        if (error_count == 0) {
            print_totals(search_mode);
        }
        host_progress_end();
    }
    free_lists();
    return error_count == 0 ? 0 : 1;
}

int16_t command_main() {
    int16_t switches = read_switches();
    if (switches >= 0) {
        return switches;
    }
    if (host_arg_error() != 0) {
        host_error(MSG_INVALID_ARGUMENT);
        return 1;
    }
    if (!read_drives()) {
        host_error(MSG_ARGUMENT_COUNT);
        return 1;
    }
    rt_atexit(free_lists);
    host_console_mode(1);
    int16_t result = search();
    host_console_mode(0);
    return result;
}
