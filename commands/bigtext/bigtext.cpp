// BIGTEXT: prints its arguments, or a typed line, in 8-by-8 block letters.
#include "block_band.h"
#include "hostlink/hostlink.h"

static const int16_t VERSION_MAJOR = 1;
static const int16_t VERSION_MINOR = 0;

enum SwitchResult { SWITCHES_ACCEPTED, SWITCHES_SHOWED_VERSION, SWITCHES_INVALID };

// Applies each switch as it is read, so the order counts: "vx" shows the version and never reaches
// the x, while "xv" is refused.
static SwitchResult take_switches(const char* switches) {
    for (const char* s = switches; *s; ++s) {
        if (*s == '#') {
            band_let_letters_draw_themselves();
        } else if (*s == 'c' && s[1] != '\0') {
            // Steps onto the fill character so that the loop does not read it as a switch: "c#"
            // fills with '#' and does not make letters draw themselves.
            ++s;
            band_set_fill_character(*s);
        } else if (*s == 'v') {
            print_version(VERSION_MAJOR, VERSION_MINOR);
            return SWITCHES_SHOWED_VERSION;
        } else {
            // An unknown letter, or a c with no fill character after it.
            host_error(MSG_INVALID_SWITCH);
            return SWITCHES_INVALID;
        }
    }
    return SWITCHES_ACCEPTED;
}

// Each argument is followed by an empty cell.
static void draw_argument(const char* text) {
    // A null text draws nothing but still takes up its empty cell.
    if (text) {
        band_draw_text(text);
    }
    band_add_gap();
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
    char line[80];
    const char* typed = nullptr;
    // Without arguments the message is prompted for, and the argument loop below then runs zero
    // times.
    if (count <= 0) {
        host_printf("Message: ");
        typed = host_getline(line);
        if (!typed) {
            return 1;
        }
    }
    host_console_mode(1);
    if (typed) {
        draw_argument(typed);
    }
    for (int16_t i = 1; i <= count; ++i) {
        draw_argument(host_arg(i));
    }
    // Prints a band that is only partly filled, which has to happen before the console leaves mode
    // 1.
    band_finish();
    host_console_mode(0);
    return 0;
}
