/*
 * Splits at spaces only: tabs and quotes have no special meaning, so a quoted path containing a
 * space is cut at that space.
 */
#include "kernel/modules/command_line.h"

namespace platform {

// For "  PROG.EXE   a b " the program is "PROG.EXE" and the tail is "a b ". An empty or all-blank
// line gives two empty strings.
ProgramCommand split_command_line(std::string_view command_line) {
    size_t start = command_line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return {};
    }
    std::string_view rest = command_line.substr(start);
    size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) {
        return {std::string(rest), {}};
    }
    std::string_view tail = rest.substr(blank);
    size_t tail_start = tail.find_first_not_of(' ');
    return {std::string(rest.substr(0, blank)), tail_start == std::string_view::npos
                                                    ? std::string()
                                                    : std::string(tail.substr(tail_start))};
}

std::string with_default_extension(std::string_view program, std::string_view extension) {
    size_t last_separator = program.find_last_of("\\/:");
    // The dot is sought only after the last separator, so "C:\DIR.1\PROG" still gets the
    // extension, while "PROG." counts as having one.
    size_t name_start = last_separator == std::string_view::npos ? 0 : last_separator + 1;
    if (program.find('.', name_start) != std::string_view::npos) {
        return std::string(program);
    }
    return std::string(program) + std::string(extension);
}

}  // namespace platform
