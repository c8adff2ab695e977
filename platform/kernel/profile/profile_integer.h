// How a profile value reads as a number (GetProfileInt and GetPrivateProfileInt).
//
// The value as a program reads it (blanks around it gone, one pair of quotes dropped) converts
// the way the C run time's atoi does: an optional "-" or "+", then decimal digits up to the first
// character that is not one. The result is the unsigned 16-bit value the platform returns:
//   missing key, or an empty value   -> the default, cut to 16 bits (-1 gives 65535)
//   "12abc"                          -> 12, the leading digits
//   "-5"                             -> 65531, the 16-bit two's complement
//   "70000"                          -> 4464, the number modulo 65536
//   "abc", "-", "0x10"               -> 0, 0, 0 ("0x10" reads only its "0")
// A value that is not a number gives 0, not the default: the platform documents 0 for an entry
// that is not an integer and the default only for an entry it does not find.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

uint16_t profile_integer(const std::optional<std::string>& value, int default_value);

}  // namespace platform
