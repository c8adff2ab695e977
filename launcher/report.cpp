/*
 * Filters each message through terminal_safe before it is printed with prefix and newline.
 */
#include "launcher/report.h"

#include <cstdio>

#include "standins/velora/console_text.h"

namespace launcher {

void report(std::string_view message) {
    std::fprintf(stderr, "velora: %s\n", velora_host::terminal_safe(message).c_str());
}

}  // namespace launcher
