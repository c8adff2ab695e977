/*
 * Reads the small grammar pieces that statements share, on top of the preprocessor's one-token
 * lookahead. The expect and read functions consume what they match and throw CompileError at the
 * offending token, naming what was wanted and, through describe(), what was found.
 * accept_punctuator() and skip_memory_options() handle optional parts and leave a token that does
 * not match in place. Numbers pass through read_signed() before they are narrowed to 16 bits.
 */
#include "parse_helpers.h"

#include <algorithm>
#include <array>

#include "expression.h"
#include "string_literal.h"

namespace rc {

namespace {

// Going through int32_t gives 32-bit patterns their signed meaning, so 0xFFFFFFFF becomes -1
// before the callers check their ranges.
int64_t read_signed(Preprocessor& in, std::string_view what) {
    if (!starts_expression(in.peek())) {
        throw CompileError(in.peek().where,
                           std::string(what) + " expected, found " + describe(in.peek()));
    }
    return static_cast<int32_t>(evaluate_number(in));
}

}  // namespace

// The end of the file has no text to quote, so it is put into words. Strings get back the quotes
// the lexer removed.
std::string describe(const Token& token) {
    switch (token.kind) {
        case TokenKind::End:
            return "the end of the file";
        case TokenKind::String:
            return "string \"" + token.text + "\"";
        default:
            return "'" + token.text + "'";
    }
}

void expect_punctuator(Preprocessor& in, char punctuator, std::string_view after_what) {
    const Token token = in.next();
    if (!token.is_punctuator(punctuator)) {
        throw CompileError(token.where, std::string("'") + punctuator + "' expected after " +
                                            std::string(after_what) + ", found " + describe(token));
    }
}

bool accept_punctuator(Preprocessor& in, char punctuator) {
    if (in.peek().is_punctuator(punctuator)) {
        in.next();
        return true;
    }
    return false;
}

// Takes either spelling of the opening, BEGIN or '{'. No matching pair is enforced, since is_end()
// also accepts both.
void expect_begin(Preprocessor& in, std::string_view statement) {
    const Token token = in.next();
    if (!token.is_keyword("BEGIN") && !token.is_punctuator('{')) {
        throw CompileError(token.where, "BEGIN expected to open the " + std::string(statement) +
                                            ", found " + describe(token));
    }
}

// Only tests the token, so a caller can peek and decide for itself when to consume it.
bool is_end(const Token& token) {
    return token.is_keyword("END") || token.is_punctuator('}');
}

int16_t read_coordinate(Preprocessor& in, std::string_view what) {
    // Copied before the expression is read, because reading it moves the lookahead on and a range
    // error should point at its start.
    const SourceLocation where = in.peek().where;
    const int64_t value = read_signed(in, what);
    if (value < INT16_MIN || value > INT16_MAX) {
        throw CompileError(where, std::string(what) + " " + std::to_string(value) +
                                      " does not fit in 16 bits (-32768 to 32767)");
    }
    return static_cast<int16_t>(value);
}

uint16_t read_id(Preprocessor& in, std::string_view what) {
    const SourceLocation where = in.peek().where;
    const int64_t value = read_signed(in, what);
    // The range joins the signed and unsigned 16-bit ones: -1 is accepted and stored as 65535,
    // 65535 is accepted as it is, and 70000 throws.
    if (value < INT16_MIN || value > UINT16_MAX) {
        throw CompileError(
            where, std::string(what) + " " + std::to_string(value) + " does not fit in 16 bits");
    }
    return static_cast<uint16_t>(value);
}

std::string read_string(Preprocessor& in, std::string_view what) {
    const Token token = in.next();
    if (token.kind != TokenKind::String) {
        throw CompileError(token.where, std::string(what) + " expected as a quoted string, found " +
                                            describe(token));
    }
    // The token still holds the raw text, so escapes are decoded here.
    return unescape_string(token);
}

void skip_memory_options(Preprocessor& in) {
    constexpr std::array<std::string_view, 9> options = {"PRELOAD",  "LOADONCALL",  "FIXED",
                                                         "MOVEABLE", "DISCARDABLE", "PURE",
                                                         "IMPURE",   "SHARED",      "NONSHARED"};
    // Options may come in any order and number, repeats included; the loop ends at the first token
    // that is not one.
    while (
        std::ranges::any_of(options, [&](auto option) { return in.peek().is_keyword(option); })) {
        in.next();
    }
}

}  // namespace rc
