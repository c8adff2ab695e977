// Copying profile text into a program's buffer the way the platform fills it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Copies as much of the text as fits before a terminating NUL (at most size - 1 characters) and
// returns the number of characters copied. An empty buffer receives nothing and gives 0.
int copy_text(std::string_view text, std::span<char> buffer);

// Copies the names, each followed by a NUL, and one more NUL that ends the list. The return value
// counts every character but that final NUL. When the list does not fit, the names are cut where
// the buffer ends, the last two places hold NULs and the result is size - 2, so the list still
// ends in an empty name (a one-character buffer gets a lone NUL and 0). An empty list is a single
// NUL and gives 0.
int copy_name_list(const std::vector<std::string>& names, std::span<char> buffer);

}  // namespace platform
