// One lexical unit of a resource script or header.
#pragma once

#include <cstdint>
#include <string>

#include "compile_error.h"

namespace rc {

enum class TokenKind {
    Identifier,
    Number,
    String,      // text holds the characters between the quotes, escapes still in place
    Punctuator,  // text holds the one character
    Directive,   // text holds the directive's name, rest the remainder of its line
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::string rest;
    uint32_t value = 0;        // for numbers
    bool long_suffix = false;  // a number written with L, stored as 32 bits in raw data
    SourceLocation where;

    bool is_punctuator(char c) const {
        return kind == TokenKind::Punctuator && text.size() == 1 && text[0] == c;
    }
    // Keywords of the script language are matched without regard to case.
    bool is_keyword(std::string_view word) const;
};

}  // namespace rc
