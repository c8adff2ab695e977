/*
 * Turns the raw text of a string token into the bytes it stands for, in one pass from left to
 * right. Plain characters are copied, a doubled quote becomes one, and a backslash starts an
 * escape that may take several characters. Faulty escapes raise a CompileError at the token's
 * location.
 */
#include "string_literal.h"

namespace rc {

namespace {

bool is_octal(char c) {
    return c >= '0' && c <= '7';
}
// Returns -1 for a character that is no hexadecimal digit, which ends the number in read_digits.
int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads up to max_digits digits of the base at raw[i], advancing i past them.
unsigned read_digits(const std::string& raw, size_t& i, int base, int max_digits) {
    unsigned value = 0;
    for (int n = 0; n < max_digits && i < raw.size(); ++n) {
        const int digit = base == 8 ? (is_octal(raw[i]) ? raw[i] - '0' : -1) : hex_value(raw[i]);
        if (digit < 0) {
            break;
        }
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        ++i;
    }
    return value;
}

}  // namespace

std::string unescape_string(const Token& string_token) {
    const std::string& raw = string_token.text;
    std::string text;
    size_t i = 0;
    while (i < raw.size()) {
        const char c = raw[i++];
        if (c == '"') {
            text += '"';
            ++i;  // the lexer only lets a quote through doubled
            continue;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // For a backslash at the very end this reads the terminating NUL, which std::string
        // permits at index size(), and the default case refuses it.
        const char escape = raw[i];
        // Handled before i moves on, because the character after the backslash is already the
        // first digit. At most three are taken: \1012 gives 'A' (octal 101) followed by a plain
        // '2'.
        if (is_octal(escape)) {
            const unsigned value = read_digits(raw, i, 8, 3);
            // Three octal digits reach 511, so \400, which is 256, would not fit in a byte.
            if (value > 0xFF) {
                throw CompileError(string_token.where, "octal escape is larger than \\377");
            }
            text += static_cast<char>(value);
            continue;
        }
        ++i;
        switch (escape) {
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            case '\\':
            case '"':
                text += escape;
                break;
            case 'x':
            case 'X': {
                // If i has not moved, there was no digit. Two digits give at most 0xFF, so no
                // range check is needed here.
                const size_t start = i;
                const unsigned value = read_digits(raw, i, 16, 2);
                if (i == start) {
                    throw CompileError(string_token.where, "\\x needs a hexadecimal digit");
                }
                text += static_cast<char>(value);
                break;
            }
            default:
                throw CompileError(string_token.where,
                                   std::string("unknown escape \\") + escape + " in string");
        }
    }
    return text;
}

}  // namespace rc
