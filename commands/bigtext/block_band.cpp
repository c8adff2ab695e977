#include "block_band.h"

#include <stdint.h>

#include <cstring>

#include "block_font.h"
#include "hostlink/hostlink.h"

enum {
    CELL_WIDTH = 8,
    BAND_WIDTH = 80,
    BAND_ROWS = BLOCK_GLYPH_ROWS,
    BAND_SPARE_BYTES = 8,
};

static char fill_character = '#';
static int letters_draw_themselves = 0;

static char glyph_cells[BAND_ROWS][CELL_WIDTH];
// Empty columns hold 0; a drawn blank holds a blank. Both print as blanks.
static char band[BAND_ROWS * BAND_WIDTH + BAND_SPARE_BYTES];
static int16_t band_column = 0;
static int band_drawn = 0;

void band_set_fill_character(char fill) {
    fill_character = fill;
}

void band_let_letters_draw_themselves() {
    letters_draw_themselves = 1;
}

static void print_band_row(const char* row) {
    int16_t last = BAND_WIDTH - 1;
    while (last >= 0 && (row[last] == ' ' || row[last] == '\0')) {
        --last;
    }
    for (int16_t column = 0; column <= last; ++column) {
        host_putch(row[column] == '\0' ? ' ' : row[column]);
    }
    // A full row already ends where the console wraps.
    if (last != BAND_WIDTH - 1) {
        host_putch('\n');
    }
}

static void print_band() {
    if (band_drawn) {
        for (int16_t row = 0; row < BAND_ROWS; ++row) {
            print_band_row(band + row * BAND_WIDTH);
        }
        std::memset(band, 0, sizeof band);
        band_drawn = 0;
    }
    band_column = 0;
}

static void advance_column() {
    band_column = static_cast<int16_t>(band_column + CELL_WIDTH);
    if (band_column > BAND_WIDTH - 1) {
        print_band();
    }
}

// Characters above 127 are looked up, like they are printed, by their low seven bits: "\xC1"
// draws the A, and with letters drawing themselves its pixels show "A".
static void draw_character(char character) {
    const uint8_t* bitmap = block_glyph(static_cast<uint8_t>(character & 0x7F));
    char ink = letters_draw_themselves ? character : fill_character;
    for (int16_t row = 0; row < BAND_ROWS; ++row) {
        for (int16_t pixel = 0; pixel < CELL_WIDTH; ++pixel) {
            int set = bitmap && (bitmap[row] & (0x80 >> pixel));
            glyph_cells[row][pixel] = set ? ink : ' ';
        }
    }
    for (int16_t row = 0; row < BAND_ROWS; ++row) {
        char* cell = band + row * BAND_WIDTH + band_column;
        for (int16_t pixel = 0; pixel < CELL_WIDTH; ++pixel) {
            cell[pixel] = static_cast<char>(glyph_cells[row][pixel] & 0x7F);
        }
    }
    band_drawn = 1;
    advance_column();
}

void band_draw_text(const char* text) {
    for (; *text; ++text) {
        draw_character(*text);
    }
}

void band_add_gap() {
    advance_column();
}

void band_finish() {
    if (band_column != 0) {
        print_band();
    }
}
