// The bytes a quoted string of a script stands for: "" is one quote, and the escapes \n \t \r
// \\ \" \xHH and octal \ooo give their characters. Other bytes are kept as they are in the file.
#pragma once

#include <string>

#include "token.h"

namespace rc {

std::string unescape_string(const Token& string_token);

}  // namespace rc
