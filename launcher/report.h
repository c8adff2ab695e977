// The launcher's messages to the user: one line on stderr, "velora: " first. Messages quote
// arguments and file names, so control bytes in them are shown as "?".
#pragma once

#include <string_view>

namespace launcher {

void report(std::string_view message);

}  // namespace launcher
