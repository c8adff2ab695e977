#include "gothic_bands.h"

#include <cstring>

#include "gothic_glyphs.h"
#include "hostlink/hostlink.h"

static const int16_t NARROWEST_LINE = 10;
static const int16_t WIDEST_LINE = 132;

// One row of a band, with room for the glyph row that overflows it.
static char line[WIDEST_LINE + GOTHIC_MAX_WIDTH + 1];
static int16_t line_length;

// The part of the message one band draws, and where its lines may break.
struct Band {
    const char* message;
    int16_t message_length;
    int16_t start;
    int16_t end;         // just after the band's last character
    int16_t text_break;  // just after the last blank met
    int16_t line_break;  // where that blank's row text began in the line
    int cut;             // more of the message follows in later bands
};

// Character `at` made the line longer than the width: ends the line and the band's text.
static void cut_band(Band* band, int16_t at, int16_t text_began) {
    if (band->text_break == band->start && at == band->start) {
        // Too wide for any line: it stays, so that every band takes a character.
        band->end = static_cast<int16_t>(at + 1);
        band->cut = band->end < band->message_length;
        return;
    }
    if (band->text_break == band->start) {
        // No blank yet: the word breaks between letters.
        line_length = text_began;
        band->end = at;
    } else {
        line_length = band->line_break;
        band->end =
            gothic_is_blank(static_cast<uint8_t>(band->message[at])) ? at : band->text_break;
    }
    band->cut = 1;
}

static void print_band_row(Band* band, int16_t row, int16_t line_width) {
    line_length = 0;
    host_poll();
    for (int16_t at = band->start; at < band->end; ++at) {
        host_poll();
        uint8_t code = static_cast<uint8_t>(band->message[at]);
        const GothicGlyph* glyph = gothic_glyph(code);
        int16_t text_began = line_length;
        if (gothic_is_blank(code)) {
            band->text_break = static_cast<int16_t>(at + 1);
            band->line_break = line_length;
        }
        std::memcpy(line + line_length, gothic_row(glyph, row), glyph->width);
        line_length = static_cast<int16_t>(line_length + glyph->width);
        if (line_length > line_width) {
            cut_band(band, at, text_began);
            break;
        }
    }
    while (line_length > 0 && line[line_length - 1] == ' ') {
        --line_length;
    }
    line[line_length] = '\0';
    host_puts(line);
}

static int16_t clamped_width(int16_t line_width) {
    if (line_width < NARROWEST_LINE) {
        return NARROWEST_LINE;
    }
    return line_width > WIDEST_LINE ? WIDEST_LINE : line_width;
}

void print_gothic_message(const char* message, int16_t line_width) {
    line_width = clamped_width(line_width);
    Band band = {message, static_cast<int16_t>(std::strlen(message)), 0, 0, 0, 0, 0};
    for (;;) {
        band.end = band.message_length;
        band.text_break = band.start;
        band.line_break = 0;
        band.cut = 0;
        for (int16_t row = 0; row < GOTHIC_ROWS; ++row) {
            print_band_row(&band, row, line_width);
        }
        host_putch('\n');
        if (!band.cut) {
            return;
        }
        band.start = band.end;
        if (band.start < band.message_length &&
            gothic_is_blank(static_cast<uint8_t>(message[band.start]))) {
            ++band.start;
        }
        // A blank that overflowed at the very end leaves nothing for another band.
        if (band.start >= band.message_length) {
            return;
        }
    }
}
