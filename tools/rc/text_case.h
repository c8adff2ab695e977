// ASCII-only case folding, as resource names and script keywords use.
#pragma once

#include <string>
#include <string_view>

namespace rc {

bool equals_ignoring_case(std::string_view a, std::string_view b);
std::string to_upper(std::string_view text);

}  // namespace rc
