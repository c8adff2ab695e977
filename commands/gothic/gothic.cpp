// GOTHIC: prints its arguments, or a typed line, in nine-row gothic letters.
#include <cstring>

#include "gothic_bands.h"
#include "hostlink/hostlink.h"

static const int16_t VERSION_MAJOR = 1;
static const int16_t VERSION_MINOR = 0;

static const char MSG_MESSAGE_TOO_LONG[] = "Message too long: give at most 127 characters";
// Digits past this value no longer count; any such width is clamped to the widest line anyway.
static const int16_t WIDTH_LIMIT = 1000;

static char message[128];
static int16_t line_width;
static int width_given = 0;

enum SwitchResult { SWITCHES_ACCEPTED, SWITCHES_SHOWED_VERSION, SWITCHES_INVALID };

static int is_digit(char c) {
    return c >= '0' && c <= '9';
}

// v shows the version; a number sets the line width.
static SwitchResult take_switches(const char* switches) {
    const char* s = switches;
    while (*s) {
        if (*s == 'v') {
            print_version(VERSION_MAJOR, VERSION_MINOR);
            return SWITCHES_SHOWED_VERSION;
        }
        if (!is_digit(*s)) {
            host_error(MSG_INVALID_SWITCH);
            return SWITCHES_INVALID;
        }
        line_width = 0;
        for (; is_digit(*s); ++s) {
            if (line_width < WIDTH_LIMIT) {
                line_width = static_cast<int16_t>(line_width * 10 + (*s - '0'));
            }
        }
        width_given = 1;
    }
    return SWITCHES_ACCEPTED;
}

// The arguments joined with one blank between them; 0 when they do not fit the message.
static int join_arguments(int16_t count) {
    size_t length = 0;
    for (int16_t i = 1; i <= count; ++i) {
        const char* argument = host_arg(i);
        if (!argument) {
            continue;
        }
        size_t separator = length > 0 ? 1 : 0;
        size_t argument_length = std::strlen(argument);
        if (length + separator + argument_length >= sizeof message) {
            host_error(MSG_MESSAGE_TOO_LONG);
            return 0;
        }
        if (separator) {
            message[length++] = ' ';
        }
        std::memcpy(message + length, argument, argument_length + 1);
        length += argument_length;
    }
    return 1;
}

// "Message: " and one typed line; 0 when the user cancels.
static int read_message() {
    char typed[80];
    host_printf("Message: ");
    if (!host_getline(typed)) {
        return 0;
    }
    std::strcpy(message, typed);
    return 1;
}

int16_t command_main() {
    SwitchResult switches = take_switches(host_switches());
    if (switches != SWITCHES_ACCEPTED) {
        return switches == SWITCHES_SHOWED_VERSION ? 0 : 1;
    }
    if (host_arg_error()) {
        host_error(MSG_INVALID_ARGUMENT);
        return 1;
    }
    int16_t count = host_argc();
    if (!(count > 0 ? join_arguments(count) : read_message())) {
        return 1;
    }
    if (!width_given) {
        line_width = host_width();
    }
    host_console_mode(1);
    print_gothic_message(message, line_width);
    host_progress_end();
    host_console_mode(0);
    return 0;
}
