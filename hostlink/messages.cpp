// The version banner and the messages every command shares.
#include "hostlink/hostlink.h"

const char MSG_INVALID_SWITCH[] = "Invalid switch";
const char MSG_INVALID_ARGUMENT[] = "Invalid argument";
const char MSG_ARGUMENT_COUNT[] = "To many or few arguments";
const char MSG_OUT_OF_MEMORY[] = "Out of memory";

void print_version(int16_t major, int16_t minor) {
    host_printf("%cVersion %c%d.%01d\n", 0x87, 0x84, major, minor);
}
