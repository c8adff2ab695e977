// The string table's texts and the filling of its formats, always within the caller's buffer.
#include "install/install.h"

// LoadString gives 0 for an id that is not in the table; the buffer then becomes an empty string,
// so callers can use it unchecked.
void LoadText(UINT id, LPSTR buffer, int16_t size) {
    if (LoadString(app_instance, id, buffer, size) == 0 && size > 0) {
        buffer[0] = '\0';
    }
}

// The text lives in a static buffer until the next call with the same slot. Two slots, 0 and 1,
// let two texts be in use at once.
LPCSTR TextSlot(UINT id, int slot) {
    static char slots[2][TEXT_SIZE];
    LoadText(id, slots[slot], TEXT_SIZE);
    return slots[slot];
}

struct Output {
    LPSTR out;
    int16_t size;
    int16_t used;
};

static void put(Output* output, char c) {
    // Keeps the last byte for the NUL that fill() writes; characters beyond that are dropped.
    if (output->used < output->size - 1) {
        output->out[output->used++] = c;
    }
}

// Pads on the left, so "7" at width 3 becomes two blanks and 7. A longer text is not cut to the
// width.
static void put_padded(Output* output, LPCSTR text, int width) {
    int length = 0;
    while (text[length]) {
        ++length;
    }
    for (; width > length; --width) {
        put(output, ' ');
    }
    for (LPCSTR c = text; *c; ++c) {
        put(output, *c);
    }
}

static void decimal(int32_t number, char* digits) {
    char reversed[12];
    int count = 0;
    // Negating in unsigned arithmetic also works for -2147483648, whose magnitude does not fit
    // int32_t. That number needs 11 characters and the NUL.
    uint32_t magnitude =
        number < 0 ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
    // Runs at least once, so 0 gives "0".
    do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (number < 0) {
        *digits++ = '-';
    }
    while (count > 0) {
        *digits++ = reversed[--count];
    }
    *digits = '\0';
}

static void fill(LPSTR out, int16_t size, LPCSTR format, LPCSTR text, int32_t number) {
    if (size <= 0) {
        return;
    }
    Output output{out, size, 0};
    for (LPCSTR c = format; *c; ++c) {
        if (*c != '%') {
            put(&output, *c);
            continue;
        }
        int width = 0;
        while (c[1] >= '0' && c[1] <= '9') {
            width = width * 10 + (*++c - '0');
        }
        char digits[13];
        if (c[1] == 's') {
            put_padded(&output, text ? text : "", width);
            ++c;
        } else if (c[1] == 'd') {
            decimal(number, digits);
            put_padded(&output, digits, width);
            ++c;
        } else if (c[1] == '%') {
            put(&output, '%');
            ++c;
        } else {
            // An unknown letter is left for the next round, so "%x" prints as it stands; a % at
            // the end prints itself.
            put(&output, '%');
        }
    }
    out[output.used] = '\0';
}

void FormatText(LPSTR out, int16_t size, LPCSTR format, LPCSTR text) {
    fill(out, size, format, text, 0);
}

// A %s in the format yields just its padding here, as %d yields 0 in the text overload.
void FormatText(LPSTR out, int16_t size, LPCSTR format, int32_t number) {
    fill(out, size, format, nullptr, number);
}
