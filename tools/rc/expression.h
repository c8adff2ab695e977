// Numeric expressions in scripts: numbers (decimal or 0x hex), names of the standard style and
// class constants, parentheses, unary - ~ NOT, and binary + - & | with C's precedence. Values
// are 32-bit and wrap like the platform's unsigned long.
#pragma once

#include <cstdint>

#include "preprocessor.h"

namespace rc {

// Whether the token can begin a number; a standard constant's name does, other names do not
// (they name resources, classes and icons).
bool starts_expression(const Token& token);
uint32_t evaluate_number(Preprocessor& in);

// A style list starts from the statement's default style; each "| X" adds X's bits and each
// "| NOT X" removes them, in the order written, so NOT can clear a bit the default sets.
uint32_t evaluate_style(Preprocessor& in, uint32_t default_style);

}  // namespace rc
