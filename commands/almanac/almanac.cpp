// ALMANAC: the three months around a month (by default today's), or a whole year.
#include <cstring>

#include "calendar_views.h"
#include "hostlink/hostlink.h"

static const int16_t VERSION_MAJOR = 1;
static const int16_t VERSION_MINOR = 0;

// An argument counts as a month, or as a year of this century, when it is this short.
static const size_t SHORT_ARGUMENT = 2;
static const int32_t CENTURY = 1900;
// Digits past this value no longer count: the number stays far outside every view's range
// instead of wrapping round into one.
static const int32_t NUMBER_LIMIT = 100000000;

struct TypedNumber {
    int32_t value;
    size_t length;  // of the argument as typed
};

// Leading blanks, an optional sign, then decimal digits; 0 when there are none.
static int32_t read_number(const char* text) {
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    int negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    int32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (value < NUMBER_LIMIT) {
            value = value * 10 + (*text - '0');
        }
    }
    return negative ? -value : value;
}

// Argument i as a number; host_arg's buffer is reused by the next call, so it is read at once.
static int fetch_number(int16_t i, TypedNumber* number) {
    const char* text = host_arg(i);
    if (!text) {
        return 0;
    }
    number->value = read_number(text);
    number->length = std::strlen(text);
    return 1;
}

static void print_calendar(int16_t count, const TypedNumber* numbers, const dosdate_t* today) {
    if (count == 0) {
        print_three_months(today->year, today->month);
    } else if (count == 1 && numbers[0].length <= SHORT_ARGUMENT && numbers[0].value <= 12) {
        print_three_months(today->year, numbers[0].value);
    } else if (count == 1) {
        int32_t year = numbers[0].value;
        if (numbers[0].length <= SHORT_ARGUMENT && year >= 1 && year <= 99) {
            year += CENTURY;
        }
        print_year(year);
    } else if (numbers[0].length <= SHORT_ARGUMENT) {
        print_three_months(numbers[1].value, numbers[0].value);
    } else {
        print_three_months(numbers[0].value, numbers[1].value);
    }
}

int16_t command_main() {
    char first_switch = host_switches()[0];
    if (first_switch == 'v') {
        print_version(VERSION_MAJOR, VERSION_MINOR);
        return 0;
    }
    if (first_switch != '\0') {
        host_error(MSG_INVALID_SWITCH);
        return 1;
    }
    if (host_arg_error()) {
        host_error(MSG_INVALID_ARGUMENT);
        return 1;
    }
    int16_t count = host_argc();
    if (count < 0 || count > 2) {
        host_error(MSG_ARGUMENT_COUNT);
        return 1;
    }
    TypedNumber numbers[2];
    for (int16_t i = 0; i < count; ++i) {
        if (!fetch_number(static_cast<int16_t>(i + 1), &numbers[i])) {
            host_error(MSG_ARGUMENT_COUNT);
            return 1;
        }
    }
    dosdate_t today;
    dos_getdate(&today);
    host_console_mode(1);
    print_calendar(count, numbers, &today);
    host_console_mode(0);
    return 0;
}
