/*
 * A recursive-descent evaluator that computes values while it consumes tokens, with one function
 * per precedence level. From loosest to tightest these are |, &, binary + and -, the unary
 * operators, and primary. Each level stops at the first token it does not know and leaves it
 * unread, so callers can go on with a comma or the next statement. For 1 | 6 & 3 + 1 the sum is 4,
 * the & gives 4 and the result is 5.
 */
#include "expression.h"

#include "standard_constants.h"

namespace rc {

namespace {

// Declared early because a parenthesis in primary starts again at the loosest level.
uint32_t or_expression(Preprocessor& in);

uint32_t primary(Preprocessor& in) {
    const Token token = in.next();
    if (token.kind == TokenKind::Number) {
        return token.value;
    }
    if (token.is_punctuator('(')) {
        const uint32_t value = or_expression(in);
        if (!in.next().is_punctuator(')')) {
            // The error points to the opening parenthesis, not to the token found instead.
            throw CompileError(token.where, "')' expected to close '('");
        }
        return value;
    }
    if (token.kind == TokenKind::Identifier) {
        if (auto value = standard_constant(token.text)) {
            return *value;
        }
        throw CompileError(token.where,
                           "unknown name '" + token.text + "' (is a #define or #include missing?)");
    }
    if (token.kind == TokenKind::End) {
        throw CompileError(token.where, "number expected at the end of the file");
    }
    throw CompileError(token.where, "number expected, found '" + token.text + "'");
}

uint32_t unary(Preprocessor& in) {
    const Token& token = in.peek();
    if (token.is_punctuator('-')) {
        in.next();
        // Unsigned subtraction wraps, so -1 becomes 0xFFFFFFFF.
        return 0u - unary(in);
    }
    if (token.is_punctuator('~') || token.is_keyword("NOT")) {
        in.next();
        return ~unary(in);
    }
    return primary(in);
}

uint32_t additive(Preprocessor& in) {
    uint32_t value = unary(in);
    // Looping instead of recursing groups from the left: 10 - 3 - 2 is 5, not 9.
    while (in.peek().is_punctuator('+') || in.peek().is_punctuator('-')) {
        const bool add = in.next().is_punctuator('+');
        const uint32_t operand = unary(in);
        value = add ? value + operand : value - operand;
    }
    return value;
}

uint32_t and_expression(Preprocessor& in) {
    uint32_t value = additive(in);
    while (in.peek().is_punctuator('&')) {
        in.next();
        value &= additive(in);
    }
    return value;
}

uint32_t or_expression(Preprocessor& in) {
    uint32_t value = and_expression(in);
    while (in.peek().is_punctuator('|')) {
        in.next();
        value |= and_expression(in);
    }
    return value;
}

}  // namespace

bool starts_expression(const Token& token) {
    return token.kind == TokenKind::Number || token.is_punctuator('(') ||
           token.is_punctuator('-') || token.is_punctuator('~') || token.is_keyword("NOT") ||
           (token.kind == TokenKind::Identifier && standard_constant(token.text).has_value());
}

uint32_t evaluate_number(Preprocessor& in) {
    return or_expression(in);
}

// Operands are read with and_expression so that each | is left for this loop. NOT is caught here
// before unary sees it, as its complement would be ORed in and set nearly every bit. With default
// 0x50010000, "NOT 0x10000 | 2" gives 0x50000002.
uint32_t evaluate_style(Preprocessor& in, uint32_t default_style) {
    uint32_t style = default_style;
    while (true) {
        if (in.peek().is_keyword("NOT")) {
            in.next();
            style &= ~and_expression(in);
        } else {
            style |= and_expression(in);
        }
        if (!in.peek().is_punctuator('|')) {
            return style;
        }
        in.next();
    }
}

}  // namespace rc
