// A command as the user typed it: the program, its switch characters and its arguments.
//
// Switches: a token that starts with the switch lead ("-", and "/" in the command window)
// contributes every character after the lead, so "/d /v" and "-dv" both give "dv" and "-40"
// gives "40". Every other token is an argument, kept exactly as typed (quotes included). A token
// that opens a double quote runs to the closing quote, blanks included; a quote that is never
// closed makes the arguments unusable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velora_host {

inline constexpr size_t ARGLINE_LIMIT = 127;

struct TypedCommand {
    std::string program;  // as typed, e.g. "tocrlf"
    std::string switches;
    std::vector<std::string> arguments;
    bool unusable = false;  // the host answers "invalid arguments" (request 44)

    // The arguments joined by one blank, as the command splits them again.
    std::string argument_line() const;
};

// A line typed in the command window: the first token is the program.
TypedCommand parse_command_line(std::string_view line);

// Tokens that a Linux shell has already split (the launcher's command line); only "-" leads a
// switch there, as "/" starts a host path.
TypedCommand command_from_tokens(std::string program, const std::vector<std::string>& tokens);

// The argument without its enclosing double quotes.
std::string unquoted(std::string_view argument);

}  // namespace velora_host
