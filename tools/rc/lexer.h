// Splits the text of one script or header into tokens, dropping comments. A '#' that starts a line
// yields one Directive token for the whole line, so the preprocessor sees directives intact.
#pragma once

#include <string>

#include "token.h"

namespace rc {

class Lexer {
  public:
    Lexer(std::string text, std::string file_name, int first_line = 1);

    Token next();

    // Text that is skipped (a false conditional, the declarations of a C header) may hold C code
    // this language has no tokens for; a tolerant lexer passes over it instead of failing.
    void set_tolerant(bool tolerant) { tolerant_ = tolerant; }

  private:
    bool skip_blanks_and_comments();
    Token read_directive();
    Token read_number();
    Token read_identifier();
    Token read_string();
    Token make(TokenKind kind, std::string text) const;
    std::string read_line_with_continuations();
    char peek(size_t ahead = 0) const;

    std::string text_;
    std::string file_;
    size_t pos_ = 0;
    int line_;
    bool at_line_start_ = true;
    bool tolerant_ = false;
};

}  // namespace rc
