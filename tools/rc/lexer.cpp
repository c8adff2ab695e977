/*
 * Cuts a script's text into tokens, one for each call to next(), which skips blanks and comments
 * and then picks a reader by the first character. The readers share pos_ and line_, which only
 * move forward, and each leaves pos_ just past what it consumed. A '#' counts as a directive only
 * while at_line_start_ holds. Malformed input throws CompileError; tolerant_ suppresses this for
 * numbers and strings, but not for an unclosed block comment.
 */
#include "lexer.h"

#include <cctype>

namespace rc {

namespace {
// The cast matters because the ctype functions are undefined for negative values, which bytes
// above 127 become where char is signed.
bool is_identifier_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool is_identifier_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
int hex_digit(char c) {
    if (is_digit(c)) {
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
}  // namespace

Lexer::Lexer(std::string text, std::string file_name, int first_line)
    : text_(std::move(text)), file_(std::move(file_name)), line_(first_line) {}

// Past the end this yields '\0', so lookahead needs no bounds check. Loops that would accept '\0'
// must test pos_ themselves, since they would otherwise never stop.
char Lexer::peek(size_t ahead) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

Token Lexer::make(TokenKind kind, std::string text) const {
    Token token;
    token.kind = kind;
    token.text = std::move(text);
    token.where = {file_, line_};
    return token;
}

Token Lexer::next() {
    if (!skip_blanks_and_comments()) {
        return make(TokenKind::End, "");
    }
    const char c = peek();
    if (c == '#' && at_line_start_) {
        return read_directive();
    }
    at_line_start_ = false;
    if (is_digit(c)) {
        return read_number();
    }
    if (is_identifier_start(c)) {
        return read_identifier();
    }
    if (c == '"') {
        return read_string();
    }
    // Operators are not combined: "<<" comes out as two separate '<' tokens.
    ++pos_;
    return make(TokenKind::Punctuator, std::string(1, c));
}

bool Lexer::skip_blanks_and_comments() {
    while (pos_ < text_.size()) {
        const char c = peek();
        if (c == '\n') {
            ++line_;
            ++pos_;
            at_line_start_ = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++pos_;
        } else if (c == '/' && peek(1) == '/') {
            // The newline is left for the outer loop, which counts it and sets at_line_start_.
            while (pos_ < text_.size() && peek() != '\n') {
                ++pos_;
            }
        } else if (c == '/' && peek(1) == '*') {
            // line_ moves on inside the comment, so the opening line is kept for the error.
            const int opened_on = line_;
            pos_ += 2;
            while (pos_ < text_.size() && !(peek() == '*' && peek(1) == '/')) {
                line_ += peek() == '\n' ? 1 : 0;
                ++pos_;
            }
            if (pos_ >= text_.size()) {
                throw CompileError({file_, opened_on}, "comment is never closed (missing */)");
            }
            pos_ += 2;
        } else {
            return true;
        }
    }
    return false;
}

std::string Lexer::read_line_with_continuations() {
    std::string line;
    while (pos_ < text_.size() && peek() != '\n') {
        if (peek() == '\\' && (peek(1) == '\n' || (peek(1) == '\r' && peek(2) == '\n'))) {
            // The backslash goes together with its line ending, "\n" or "\r\n", hence 2 or 3
            // characters. The space put in its place keeps the words on either side apart.
            pos_ += peek(1) == '\r' ? 3 : 2;
            ++line_;
            line += ' ';
            continue;
        }
        line += peek();
        ++pos_;
    }
    return line;
}

Token Lexer::read_directive() {
    // Built before anything is consumed, so a directive continued over several lines reports its
    // first one.
    Token token = make(TokenKind::Directive, "");
    ++pos_;
    while (peek() == ' ' || peek() == '\t') {
        ++pos_;
    }
    while (is_identifier_char(peek())) {
        token.text += peek();
        ++pos_;
    }
    token.rest = read_line_with_continuations();
    return token;
}

Token Lexer::read_number() {
    Token token = make(TokenKind::Number, "");
    const size_t start = pos_;
    uint64_t value = 0;
    const bool hex = peek() == '0' && (peek(1) == 'x' || peek(1) == 'X');
    if (hex) {
        pos_ += 2;
    }
    const int base = hex ? 16 : 10;
    // One loop serves both bases: in decimal, 'a' to 'f' give 10 to 15 and stop it. 0x1F goes 1,
    // then 1 * 16 + 15 = 31. A leading zero does not mean octal, so 010 is 10.
    while (hex_digit(peek()) >= 0 && hex_digit(peek()) < base) {
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(hex_digit(peek()));
        // Testing after each digit keeps the 64-bit value from overflowing before the check:
        // 4294967295 passes and 4294967296 throws.
        if (value > UINT32_MAX && !tolerant_) {
            throw CompileError(token.where, "number is too large for 32 bits");
        }
        ++pos_;
    }
    while (peek() == 'L' || peek() == 'l' || peek() == 'U' || peek() == 'u') {
        token.long_suffix = token.long_suffix || peek() == 'L' || peek() == 'l';
        ++pos_;
    }
    token.text = text_.substr(start, pos_ - start);
    // Catches letters run into a number: 12ab stops after "12" and is reported as '12a'.
    if (is_identifier_char(peek()) && !tolerant_) {
        throw CompileError(token.where, "malformed number '" + token.text + peek() + "'");
    }
    token.value = static_cast<uint32_t>(value);
    return token;
}

Token Lexer::read_identifier() {
    const size_t start = pos_;
    while (is_identifier_char(peek())) {
        ++pos_;
    }
    return make(TokenKind::Identifier, text_.substr(start, pos_ - start));
}

// Keeps the contents as written, with doubled quotes and backslash escapes undecoded.
Token Lexer::read_string() {
    Token token = make(TokenKind::String, "");
    ++pos_;
    while (pos_ < text_.size() && peek() != '\n') {
        // Must come before the test for a closing quote, so that "a""b" is one string rather than
        // two.
        if (peek() == '"' && peek(1) == '"') {
            token.text += "\"\"";
            pos_ += 2;
        } else if (peek() == '"') {
            ++pos_;
            return token;
        } else if (peek() == '\\' && pos_ + 1 < text_.size() && peek(1) != '\n') {
            // Taking the pair whole keeps an escaped quote from ending the string.
            token.text += text_.substr(pos_, 2);
            pos_ += 2;
        } else {
            token.text += peek();
            ++pos_;
        }
    }
    if (!tolerant_) {
        throw CompileError(token.where, "string is not closed before the end of the line");
    }
    // In tolerant mode the rest of the line is already consumed, and a lone quote stands for all
    // of it.
    return make(TokenKind::Punctuator, "\"");
}

}  // namespace rc
