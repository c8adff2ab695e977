#include "token.h"

#include "text_case.h"

namespace rc {

bool Token::is_keyword(std::string_view word) const {
    return kind == TokenKind::Identifier && equals_ignoring_case(text, word);
}

}  // namespace rc
