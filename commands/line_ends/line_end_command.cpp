// The converters' command: checks the switches and the argument, has the host list the files
// that the argument matches, converts them one by one and sums up. It stops at the first file
// that fails; the files converted before it stay converted.
#include <cstring>

#include "commands/line_ends/line_end_file.h"

static const char MSG_NO_MATCH[] = "Path or file not found";
static const char MSG_NO_LISTED_FILE[] = "Path or file name not found";

static const int16_t version_major = 1;
static const int16_t version_minor = 0;

// Only the first switch character counts: v for the banner, nothing for the work.
// Returns -1 to go on, else the exit code.
static int16_t check_switches() {
    const char* switches = host_switches();
    if (switches[0] == 'v') {
        print_version(version_major, version_minor);
        return 0;
    }
    if (switches[0] != '\0') {
        host_error(MSG_INVALID_SWITCH);
        return 1;
    }
    return -1;
}

static int16_t convert_listed_files(const LineEndConversion* conversion, char* buffer) {
    const char* pattern = host_arg_pattern(1);
    int16_t count = pattern ? host_list_files(pattern, 0) : 0;
    if (count <= 0) {
        host_error(MSG_NO_MATCH);
        return 1;
    }
    for (int16_t i = 0; i < count; ++i) {
        const char* listed = host_listed_file(i);
        if (!listed) {
            host_error(MSG_NO_LISTED_FILE);
            return 1;
        }
        char path[80];
        std::strcpy(path, listed);
        host_printf("%c%s\n", 0x82, host_display_name(pad_name_83(path)));
        if (convert_file(path, conversion, buffer) != 0) {
            return 1;
        }
    }
    const char* place = host_arg_pattern(1);
    host_printf("\n%c%5d %cfile(s) convert from %s in %c%s\n", 0x84, count, 0x87,
                conversion->direction, 0x82, host_display_name(place ? place : ""));
    return 0;
}

int16_t convert_line_ends(const LineEndConversion* conversion) {
    int16_t switch_result = check_switches();
    if (switch_result >= 0) {
        return switch_result;
    }
    if (host_arg_error()) {
        host_error(MSG_INVALID_ARGUMENT);
        return 1;
    }
    if (host_argc() != 1) {
        host_error(MSG_ARGUMENT_COUNT);
        return 1;
    }
    char* buffer = static_cast<char*>(rt_malloc(conversion->buffer_size));
    if (!buffer) {
        host_error(MSG_OUT_OF_MEMORY);
        return 1;
    }
    int16_t result = convert_listed_files(conversion, buffer);
    rt_free(buffer);
    return result;
}
