#pragma once

// The band BIGTEXT draws into: 8 rows of 80 columns, one 8-column cell per character, printed
// through host_putch whenever it is full and at the end.

// A set pixel draws this character (initially "#")...
void band_set_fill_character(char fill);
// ...or, once this is called, the character being drawn.
void band_let_letters_draw_themselves();

void band_draw_text(const char* text);
// Leaves one empty cell, as after each argument.
void band_add_gap();
// Prints what the band holds, if anything.
void band_finish();
