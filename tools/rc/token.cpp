/*
 * Matches keywords against identifiers only, so a quoted "BEGIN" remains a string.
 */
#include "token.h"

#include "kernel/resources/resource_key.h"

namespace rc {

bool Token::is_keyword(std::string_view word) const {
    return kind == TokenKind::Identifier && platform::equals_ignoring_ascii_case(text, word);
}

}  // namespace rc
