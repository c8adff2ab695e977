/*
 * Checks, normalises and matches single DOS names. A raw name goes through canonical_dos_name,
 * which refuses bad characters and cuts the rest to size; the canonical text is then spread over
 * fixed, blank-padded fields, once as a plain name and once as a pattern. Matching compares those
 * fields position by position, so both sides must have been built by the functions here.
 */
#include "kernel/dos/dos_name.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool valid_field(std::string_view field, Wildcards wildcards) {
    return std::all_of(field.begin(), field.end(), [wildcards](char c) {
        return is_dos_name_char(c) || (wildcards == Wildcards::Allowed && (c == '*' || c == '?'));
    });
}

// Cutting "longfilename" to 8 gives "LONGFILE"; shorter text is not padded.
std::string upper_truncated(std::string_view field, size_t length) {
    std::string out;
    for (char c : field.substr(0, std::min(field.size(), length))) {
        out += dos_upper(c);
    }
    return out;
}

void fill_field(std::string_view text, char* field, size_t length, bool pattern) {
    std::fill(field, field + length, ' ');
    for (size_t i = 0; i < length && i < text.size(); ++i) {
        if (pattern && text[i] == '*') {
            std::fill(field + i, field + length, '?');
            return;
        }
        field[i] = text[i];
    }
}

NameFields fields(std::string_view name, bool pattern) {
    NameFields out{};
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    if (pattern && dot == std::string_view::npos && base.ends_with('*')) {
        extension = "*";
    }
    fill_field(base, out.data(), dos_name_length, pattern);
    fill_field(extension, out.data() + dos_name_length, dos_extension_length, pattern);
    return out;
}

}  // namespace

char dos_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool is_dos_name_char(char c) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char
    // above 127 may have.
    if (std::isalnum(static_cast<unsigned char>(c))) {
        return true;
    }
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

std::optional<std::string> canonical_dos_name(std::string_view name, Wildcards wildcards) {
    bool trailing_dot = name.ends_with('.');
    if (trailing_dot) {
        name.remove_suffix(1);
    }
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    // The extension is everything after the first dot, so a second dot shows up inside it: "A.B.C"
    // leaves "B.C" and is refused. The characters are checked before the cut, so a bad one beyond
    // the eighth still refuses the name.
    if (base.empty() || extension.find('.') != std::string_view::npos ||
        !valid_field(base, wildcards) || !valid_field(extension, wildcards)) {
        return std::nullopt;
    }
    std::string out = upper_truncated(base, dos_name_length);
    if (!extension.empty()) {
        // The wildcard is looked for after the cut: "LONGNAME*." loses its star with the ninth
        // character, and its dot is then dropped as for a plain name.
        out += '.' + upper_truncated(extension, dos_extension_length);
    } else if (trailing_dot && out.find_first_of("*?") != std::string::npos) {
        out += '.';  // a pattern "*." asks for names without an extension
    }
    return out;
}

NameFields name_fields(std::string_view canonical_name) {
    return fields(canonical_name, false);
}

NameFields pattern_fields(std::string_view canonical_pattern) {
    return fields(canonical_pattern, true);
}

bool fields_match(const NameFields& pattern, const NameFields& name) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '?' && pattern[i] != name[i]) {
            return false;
        }
    }
    return true;
}

bool is_dos_device_name(std::string_view canonical_name) {
    std::string_view base = canonical_name.substr(0, canonical_name.find('.'));
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CLOCK$"}) {
        if (base == device) {
            return true;
        }
    }
    // The length test comes first, so base[3] exists. COM1 to COM9 and LPT1 to LPT9 match; "COM0"
    // and "COM10" do not.
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) &&
           base[3] >= '1' && base[3] <= '9';
}

}  // namespace platform
