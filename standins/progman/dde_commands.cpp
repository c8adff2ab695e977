/*
 * Turns a DDE execute string into a list of commands with one forward pass and no backtracking. A
 * Reader holds the position, argument_list and argument move it through the parentheses, and
 * parse_dde_commands deals with the brackets around them. An empty optional means malformed text
 * and is passed up at once, so a caller receives the complete list or nothing. For example,
 * [AddItem(a b , "c,d")] gives one command with the arguments "a b" and "c,d".
 */
#include "standins/progman/dde_commands.h"

#include <cctype>

namespace progman {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A cursor over text it does not own, so the text must outlive it. At the end peek() gives '\0',
// which makes take() fail for any bracket, quote or comma without a separate check.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool at_end() const { return position_ >= text_.size(); }
    char peek() const { return at_end() ? '\0' : text_[position_]; }
    bool take(char c) {
        if (peek() != c) {
            return false;
        }
        ++position_;
        return true;
    }
    void skip_blanks() {
        while (!at_end() && is_blank(peek())) {
            ++position_;
        }
    }
    std::string name() {
        std::string result;
        while (!at_end() && (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_')) {
            result += text_[position_++];
        }
        return result;
    }
    // Expects the opening quote to be taken already. A quote followed by another adds one quote
    // and goes on, so a""b" is read as a"b; a single quote ends the argument. Text that runs out
    // first gives nothing.
    std::optional<std::string> quoted() {
        std::string result;
        while (!at_end()) {
            char c = text_[position_++];
            if (c != '"') {
                result += c;
            } else if (take('"')) {
                result += '"';
            } else {
                return result;
            }
        }
        return std::nullopt;
    }
    // Stops in front of the comma or parenthesis and leaves it for argument_list to judge.
    std::string unquoted() {
        std::string result;
        while (!at_end() && peek() != ',' && peek() != ')') {
            result += text_[position_++];
        }
        while (!result.empty() && is_blank(result.back())) {
            result.pop_back();
        }
        return result;
    }

  private:
    std::string_view text_;
    size_t position_ = 0;
};

std::optional<std::string> argument(Reader& reader) {
    reader.skip_blanks();
    if (!reader.take('"')) {
        return reader.unquoted();
    }
    std::optional<std::string> text = reader.quoted();
    // Blanks may follow the closing quote, but other text there makes argument_list fail on its
    // missing comma.
    reader.skip_blanks();
    return text;
}

std::optional<std::vector<std::string>> argument_list(Reader& reader) {
    std::vector<std::string> arguments;
    if (!reader.take('(')) {
        // A missing list is an empty one and not an error; the empty optional is kept for
        // malformed lists.
        return arguments;
    }
    while (true) {
        std::optional<std::string> next = argument(reader);
        if (!next) {
            return std::nullopt;
        }
        arguments.push_back(std::move(*next));
        if (reader.take(')')) {
            break;
        }
        if (!reader.take(',')) {
            return std::nullopt;
        }
    }
    // The loop has read one empty argument by now. "(,)" has two and keeps both.
    if (arguments.size() == 1 && arguments[0].empty()) {
        arguments.clear();  // "()" holds no argument
    }
    return arguments;
}

}  // namespace

std::optional<std::vector<DdeCommand>> parse_dde_commands(std::string_view text) {
    std::vector<DdeCommand> commands;
    Reader reader(text);
    reader.skip_blanks();
    while (!reader.at_end()) {
        if (!reader.take('[')) {
            return std::nullopt;
        }
        reader.skip_blanks();
        DdeCommand command;
        command.name = reader.name();
        reader.skip_blanks();
        std::optional<std::vector<std::string>> arguments = argument_list(reader);
        reader.skip_blanks();
        if (command.name.empty() || !arguments || !reader.take(']')) {
            return std::nullopt;
        }
        command.arguments = std::move(*arguments);
        commands.push_back(std::move(command));
        reader.skip_blanks();
    }
    if (commands.empty()) {
        return std::nullopt;
    }
    return commands;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter because tolower is undefined for negative values, which a plain char
        // above 127 can have.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace progman
