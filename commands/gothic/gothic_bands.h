#pragma once

#include <stdint.h>

// Prints a message in gothic letters: bands of nine rows, each row one host_puts line no wider
// than `line_width` (clamped to 10-132), breaking after a blank where it can, between letters
// where a word is too wide, and an empty line after each band.
void print_gothic_message(const char* message, int16_t line_width);
