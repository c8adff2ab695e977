// A command for the runtime's tests: its first argument names what it exercises.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hostlink/hostlink.h"

// Each argument is bracketed, so an empty one or one with spaces inside can be told apart in the
// output; argv[0] is included.
static void print_arguments() {
    host_printf("argc=%d", argc);
    for (int i = 0; i < argc; ++i) {
        host_printf(" [%s]", argv[i]);
    }
}

// Reads one line in each of two console modes. The first answer is printed, with "no line" for
// null; the second is read and dropped.
static void get_lines() {
    char buffer[80];
    host_console_mode(1);
    char* line = host_getline(buffer);
    host_printf("[%s]", line ? line : "no line");
    host_console_mode(7);
    host_getline(buffer);
}

// The length may be at most 99, since the NUL goes to pattern[length] in a 100-byte buffer.
static void list_files(int length) {
    char pattern[100];
    std::memset(pattern, 'A', length);
    pattern[length] = '\0';
    host_printf("%d", host_list_files(pattern, 0));
}

static void show_columns() {
    // The rows are wider than their texts because group_thousands edits in place: "1234567" grows
    // to "1,234,567", while "999" stays as it is and "-100000" becomes "-100,000" with no comma
    // after the sign.
    char digits[5][16] = {"999", "1000", "1234567", "-100000", "-1234"};
    for (int i = 0; i < 5; ++i) {
        host_printf("%s|", group_thousands(digits[i]));
    }
    const char* names[4] = {"README", "A.B", "C:\\DIR\\X", "ABCDEFGH.TXT"};
    for (int i = 0; i < 4; ++i) {
        // pad_name_83 returns the same static buffer on each call, so a result is printed before
        // the next call. "A.B" gives A, seven blanks, ".B" and two blanks.
        host_printf("%s|", pad_name_83(names[i]));
    }
}

// Keeps null away from %s and lets a null answer look different from an empty one.
static const char* shown(const char* text) {
    return text ? text : "-";
}

// What the host answers about the typed arguments.
static void show_answers() {
    int16_t count = host_argc();
    host_printf("argc %d switches [%s] error %d\n", count, host_switches(), host_arg_error());
    // Goes one past the count, so with two arguments it asks for 1, 2 and 3 and also shows the
    // answer for an argument that is not there.
    for (int16_t i = 1; i <= count + 1; ++i) {
        host_printf("%d: [%s]", i, shown(host_arg(i)));
        host_printf(" [%s]", shown(host_arg_pattern(i)));
        host_printf(" [%s]\n", shown(host_arg_file(i)));
    }
}

// The files the host lists for argument 2 as a pattern.
static void show_files() {
    int16_t count = host_list_files(host_arg_pattern(2), 0);
    host_printf("%d", count);
    // Indexes start at 0, so running up to count itself asks for one name past the last.
    for (int16_t i = 0; i <= count; ++i) {
        host_printf(" [%s]", shown(host_listed_file(i)));
    }
}

// A typed line as the host adjusts it (the line's answer left its NUL in the block), then a
// name as the host shows it.
static void show_text_answers(const char* name) {
    char buffer[80];
    char* line = host_getline(buffer);
    host_printf("[%s]", line ? host_adjust_text(line) : "-");
    host_printf(" [%s]", host_display_name(name));
}

static int16_t copy_case(const char* how) {
    // A word that matches no case leaves this negative value, so it ends as a failure with exit
    // status 1.
    int32_t result = -2;
    if (std::strcmp(how, "whole") == 0) {
        result = copy_file("C:\\TO.TXT", "C:\\FROM.TXT", 1, 0);
    } else if (std::strcmp(how, "range") == 0) {
        result = copy_range("C:\\TO.TXT", "C:\\FROM.TXT", 20, 10, 1, 2);
    } else if (std::strcmp(how, "negative") == 0) {
        result = copy_range("C:\\TO.TXT", "C:\\FROM.TXT", 5, -1, 1, 2);
    } else if (std::strcmp(how, "new") == 0) {
        result = copy_file("C:\\TO.TXT", "C:\\FROM.TXT", 2, 1);
    } else if (std::strcmp(how, "append") == 0) {
        result = append_file("C:\\TO.TXT", "C:\\FROM.TXT", 2);
    } else if (std::strcmp(how, "overwrite") == 0) {
        result = copy_file("C:\\TO.TXT", "C:\\FROM.TXT", 0, 2);
    } else if (std::strcmp(how, "missing") == 0) {
        result = copy_file("C:\\TO.TXT", "C:\\NONE.TXT", 1, 2);
    }
    host_printf("copied %ld length %ld", static_cast<long>(result),
                static_cast<long>(file_length("C:\\TO.TXT")));
    return result < 0 ? 1 : 0;
}

// Scenarios that read argv[2] test argc in their own condition, so without it, as with an unknown
// name, nothing runs and the result is 0.
int16_t command_main() {
    const char* scenario = argc > 1 ? argv[1] : "";
    if (std::strcmp(scenario, "banner") == 0) {
        print_version(1, 1);
    } else if (std::strcmp(scenario, "print") == 0) {
        host_printf("%c%d files\n", 0x84, 42);
    } else if (std::strcmp(scenario, "color") == 0) {
        host_color(0x88);
        host_color(0x80);
    } else if (std::strcmp(scenario, "args") == 0) {
        print_arguments();
    } else if (std::strcmp(scenario, "getline") == 0) {
        get_lines();
    } else if (std::strcmp(scenario, "list") == 0 && argc > 2) {
        list_files(argv[2][0] == '8' ? 80 : 79);
    } else if (std::strcmp(scenario, "columns") == 0) {
        show_columns();
    } else if (std::strcmp(scenario, "key") == 0) {
        host_printf("key %d", host_getkey());
    } else if (std::strcmp(scenario, "copy") == 0 && argc > 2) {
        return copy_case(argv[2]);
    } else if (std::strcmp(scenario, "answers") == 0) {
        show_answers();
    } else if (std::strcmp(scenario, "files") == 0) {
        show_files();
    } else if (std::strcmp(scenario, "text") == 0 && argc > 2) {
        show_text_answers(argv[2]);
    } else if (std::strcmp(scenario, "polls") == 0 && argc > 2) {
        // Text that is not a number gives 0 from atol, and then no poll is made.
        for (long i = std::atol(argv[2]); i > 0; --i) {
            host_poll();
        }
    } else if (std::strcmp(scenario, "fail") == 0) {
        host_error("Invalid switch");
        return 1;
    }
    return 0;
}
