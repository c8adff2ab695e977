/*
 * Converts between 16-bit numbers and the text of dialog fields; parsing is a single pass over
 * blanks, an optional sign, digits and blanks, and it must stop exactly at the end of the text.
 */
#include "user/dialog/dialog_integer.h"

#include <cstdint>

namespace platform {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string format_dialog_integer(UINT value, bool is_signed) {
    return is_signed ? std::to_string(static_cast<int16_t>(value)) : std::to_string(value);
}

std::optional<UINT> parse_dialog_integer(std::string_view text, bool is_signed) {
    size_t at = 0;
    while (at < text.size() && is_blank(text[at])) {
        ++at;
    }
    bool negative = is_signed && at < text.size() && text[at] == '-';
    if (negative) {
        ++at;
    }
    const long limit = !is_signed ? 65535 : negative ? 32768 : 32767;
    long magnitude = 0;
    size_t digits = 0;
    for (; at < text.size() && is_digit(text[at]); ++at, ++digits) {
        magnitude = magnitude * 10 + (text[at] - '0');
        // Tested after each digit, so a long string of digits cannot overflow: magnitude is at
        // most 65535 before the step and 655359 after it.
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    while (at < text.size() && is_blank(text[at])) {
        ++at;
    }
    if (digits == 0 || at != text.size()) {
        return std::nullopt;
    }
    return static_cast<UINT>(negative ? -magnitude : magnitude);
}

}  // namespace platform
