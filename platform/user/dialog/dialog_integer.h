// Numbers in dialog fields as the 16-bit platform reads and writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win16/types.h"

namespace platform {

// Unsigned: 0 … 65535; signed: the value as a 16-bit two's complement number, −32768 … 32767.
std::string format_dialog_integer(UINT value, bool is_signed);
// Leading and trailing blanks are allowed, a '-' only when signed; nullopt for anything else
// (no digits, other text, a value outside the range). A signed result comes back in 16-bit
// two's complement, as GetDlgItemInt returns it.
std::optional<UINT> parse_dialog_integer(std::string_view text, bool is_signed);

}  // namespace platform
