/*
 * Turns a typed line, or tokens that a shell has split, into a `TypedCommand`. Both ways sort
 * tokens through `add_token` and finish with `check_length`, which needs the complete argument
 * list. They differ in the switch leads they accept and in who does the splitting and quoting.
 */
#include "standins/velora/typed_command.h"

namespace velora_host {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Splits a typed line into tokens; sets `unclosed` when a quote is never closed.
std::vector<std::string> split_tokens(std::string_view line, bool& unclosed) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) {
            ++i;
        }
        if (i == line.size()) {
            break;
        }
        size_t start = i;
        bool quoted = false;
        // A quote may open in the middle of a token, so a"b c"d stays one token with its quotes.
        while (i < line.size() && (quoted || !is_blank(line[i]))) {
            if (line[i] == '"') {
                quoted = !quoted;
            }
            ++i;
        }
        unclosed = unclosed || quoted;
        tokens.emplace_back(line.substr(start, i - start));
    }
    return tokens;
}

void add_token(TypedCommand& command, const std::string& token, std::string_view switch_leads) {
    // The size test keeps a lone "-" as an argument; it also guards the look at the first
    // character of an empty token.
    if (token.size() > 1 && switch_leads.find(token[0]) != std::string_view::npos) {
        command.switches += token.substr(1);
    } else {
        command.arguments.push_back(token);
    }
}

void check_length(TypedCommand& command) {
    // The joining blanks count too: arguments of 60 and 67 characters make 128 and are over the
    // limit. The flag is only ever set here, so an unclosed quote found earlier stays noted.
    if (command.argument_line().size() > ARGLINE_LIMIT) {
        command.unusable = true;
    }
}

}  // namespace

std::string TypedCommand::argument_line() const {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) {
            line += ' ';
        }
        line += argument;
    }
    return line;
}

TypedCommand parse_command_line(std::string_view line) {
    TypedCommand command;
    std::vector<std::string> tokens = split_tokens(line, command.unusable);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (i == 0) {
            command.program = tokens[0];
        } else {
            add_token(command, tokens[i], "-/");
        }
    }
    check_length(command);
    return command;
}

TypedCommand command_from_tokens(std::string program, const std::vector<std::string>& tokens) {
    TypedCommand command;
    command.program = std::move(program);
    for (const std::string& token : tokens) {
        // A token with a blank gets its quotes before it is sorted, so "-a b" then starts with a
        // quote and becomes an argument, not switches.
        bool needs_quotes = token.find_first_of(" \t") != std::string::npos && token[0] != '"';
        add_token(command, needs_quotes ? '"' + token + '"' : token, "-");
    }
    check_length(command);
    return command;
}

std::string unquoted(std::string_view argument) {
    // The size test stops a single quote character from counting as both the opening and the
    // closing one.
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"') {
        argument = argument.substr(1, argument.size() - 2);
    }
    return std::string(argument);
}

}  // namespace velora_host
