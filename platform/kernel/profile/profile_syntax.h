// How a line of a profile file reads, and which names and values a line can hold.
//
//   [Section]        a section header: the name runs to the first "]" (or the line's end)
//   key = value      an entry: the key runs to the first "=", blanks around key and value dropped;
//                    a line whose key would be empty ("=value") is no entry
//   ; remark         a comment; like blank lines and lines without "=", never taken as an entry
//
// Blanks are spaces and tabs. A line has no length limit: it is read whole, and only the
// caller's buffer bounds what a read returns.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

enum class LineKind : uint8_t { Other, Section, Entry };

struct LineMeaning {
    LineKind kind = LineKind::Other;
    std::string_view name;   // the section's name or the entry's key
    std::string_view value;  // an entry's value as stored, quotes included
};

std::string_view trim_blanks(std::string_view text);

LineMeaning interpret_line(std::string_view line);

// The value a program reads: one pair of matching single or double quotes around the stored
// value is dropped, which lets a value keep leading or trailing blanks: key=" x " reads " x ".
std::string_view unquoted(std::string_view stored_value);

// Names and values a write may store so that reading them back finds them again. A key holding
// "=" would split at it and could shadow another key; one starting with "[" or ";" would read as
// a section header or a comment; a line break anywhere would start a line of its own.
bool is_storable_section(std::string_view section);
bool is_storable_key(std::string_view key);
bool is_storable_value(std::string_view value);

}  // namespace platform
