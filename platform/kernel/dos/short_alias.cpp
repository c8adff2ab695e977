/*
 * Derives the 8.3 names under which host files appear. `exact_short_name` accepts names that need
 * only upper-casing; `alias_name` builds a numbered alias, and different ordinals give different
 * results for one name.
 */
#include "kernel/dos/short_alias.h"

#include "kernel/dos/dos_name.h"

namespace platform {

namespace {

std::string dos_characters(std::string_view text, size_t limit) {
    std::string out;
    for (char c : text) {
        // The limit counts characters kept, so skipped ones do not shorten the result.
        if (out.size() == limit) {
            break;
        }
        if (is_dos_name_char(c)) {
            out += dos_upper(c);
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> exact_short_name(std::string_view host_name) {
    std::optional<std::string> canonical = canonical_dos_name(host_name, Wildcards::Rejected);
    // A different length means the canonical form lost something, so the name was not valid as it
    // stood.
    if (!canonical || canonical->size() != host_name.size() || is_dos_device_name(*canonical)) {
        return std::nullopt;
    }
    return canonical;
}

std::string alias_name(std::string_view host_name, int ordinal) {
    while (host_name.starts_with('.')) {
        host_name.remove_prefix(1);
    }
    size_t dot = host_name.rfind('.');
    std::string_view base = host_name.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? "" : host_name.substr(dot + 1);
    std::string suffix = "~" + std::to_string(ordinal);
    // The base shrinks as the ordinal grows: "longfilename.html" gives "LONGFI~1.HTM" for 1 and
    // "LONGF~12.HTM" for 12.
    std::string out = dos_characters(base, dos_name_length - suffix.size()) + suffix;
    std::string short_extension = dos_characters(extension, dos_extension_length);
    if (!short_extension.empty()) {
        out += '.' + short_extension;
    }
    return out;
}

}  // namespace platform
