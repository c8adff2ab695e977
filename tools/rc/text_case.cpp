/*
 * Both functions fold through one helper, so comparing and converting agree in any locale; texts
 * of different lengths are unequal and bytes outside a to z stay unchanged.
 */
#include "text_case.h"

#include <algorithm>

namespace rc {

namespace {
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return upper(x) == upper(y); });
}

std::string to_upper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), upper);
    return result;
}

}  // namespace rc
