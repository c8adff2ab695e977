/*
 * Splits a profile line into a section name or a key and value, and tells which names and values
 * survive that split. `interpret_line` returns views into the line it is given, so its caller must
 * keep that text alive. The storable checks mirror its rules, so a change to how lines are read
 * needs a matching change there.
 */
#include "kernel/profile/profile_syntax.h"

namespace platform {

namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view line_breaks = "\r\n";

bool holds_line_break(std::string_view text) {
    return text.find_first_of(line_breaks) != std::string_view::npos;
}

}  // namespace

std::string_view trim_blanks(std::string_view text) {
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

LineMeaning interpret_line(std::string_view line) {
    std::string_view text = trim_blanks(line);
    if (text.empty() || text.front() == ';') {
        return {};
    }
    if (text.front() == '[') {
        std::string_view inside = text.substr(1);
        // Without a "]" `find` gives npos and `substr` takes the rest, so "[Fonts" names Fonts;
        // text after a "]" is dropped.
        return {LineKind::Section, trim_blanks(inside.substr(0, inside.find(']'))), {}};
    }
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    std::string_view key = trim_blanks(text.substr(0, equals));
    if (key.empty()) {
        return {};
    }
    // Only the first "=" splits, so "a = b = c" gives key "a" and value "b = c".
    return {LineKind::Entry, key, trim_blanks(text.substr(equals + 1))};
}

std::string_view unquoted(std::string_view stored_value) {
    // The size test keeps a lone quote, which is both first and last character, from being taken
    // as a pair.
    if (stored_value.size() >= 2 && (stored_value.front() == '"' || stored_value.front() == '\'') &&
        stored_value.back() == stored_value.front()) {
        return stored_value.substr(1, stored_value.size() - 2);
    }
    return stored_value;
}

bool is_storable_section(std::string_view section) {
    return !trim_blanks(section).empty() && section.find(']') == std::string_view::npos &&
           !holds_line_break(section);
}

bool is_storable_key(std::string_view key) {
    // Tested after trimming because `interpret_line` trims too: " ;x" would come back as a
    // comment.
    std::string_view name = trim_blanks(key);
    return !name.empty() && name.front() != '[' && name.front() != ';' &&
           name.find('=') == std::string_view::npos && !holds_line_break(name);
}

bool is_storable_value(std::string_view value) {
    return !holds_line_break(value);
}

}  // namespace platform
