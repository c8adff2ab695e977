/*
 * Turns the text of a DOS path into a drive and a list of canonical names, and back into text.
 * Resolving takes off the drive prefix, starts at the root or at that drive's current directory,
 * and then applies the components in order. It works on text alone and does not ask whether
 * anything exists.
 */
#include "kernel/dos/dos_path.h"

#include <cctype>

namespace platform {

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// Repeated, leading and trailing separators give no empty parts: "\A\\B/" yields "A" and "B". The
// loop runs one step past the end to close the last part. The parts are views into text, which
// must outlive them.
std::vector<std::string_view> split_components(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || is_separator(text[i])) {
            if (i > start) {
                out.push_back(text.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return out;
}

}  // namespace

// The parent of the root is the root itself.
DosPath DosPath::parent() const {
    DosPath out = *this;
    if (!out.parts.empty()) {
        out.parts.pop_back();
    }
    return out;
}

// The root is a lone backslash; other directories carry no trailing one, as in "\A\B".
std::string DosPath::directory_text() const {
    if (parts.empty()) {
        return "\\";
    }
    std::string out;
    for (const std::string& part : parts) {
        out += '\\' + part;
    }
    return out;
}

std::string DosPath::text() const {
    return std::string{drive, ':'} + directory_text();
}

DosResult<DosPath> resolve_dos_path(std::string_view text, char current_drive,
                                    const CurrentDirectoryLookup& current_directory,
                                    Wildcards leaf_wildcards) {
    DosPath path;
    path.drive = current_drive;
    if (text.size() >= 2 && text[1] == ':') {
        if (!std::isalpha(static_cast<unsigned char>(text[0]))) {
            return DosError::InvalidDrive;
        }
        path.drive = dos_upper(text[0]);
        text.remove_prefix(2);
    }
    // This test comes after the prefix is removed, so "C:FOO" starts from C's current directory,
    // even when another drive is current, and "C:\FOO" from its root.
    if (text.empty() || !is_separator(text.front())) {
        path.parts = current_directory(path.drive);
    }
    std::vector<std::string_view> components = split_components(text);
    for (size_t i = 0; i < components.size(); ++i) {
        std::string_view component = components[i];
        if (component == ".") {
            continue;
        }
        if (component == "..") {
            // At the root ".." has no effect and is not an error.
            if (!path.parts.empty()) {
                path.parts.pop_back();
            }
            continue;
        }
        bool last = i + 1 == components.size();
        // Wildcards may stand in the last component only, so "A*\B" is refused even when the
        // caller allows them. A name that is not valid gives PathNotFound, also in last place.
        auto name = canonical_dos_name(component, last ? leaf_wildcards : Wildcards::Rejected);
        if (!name) {
            return DosError::PathNotFound;
        }
        path.parts.push_back(std::move(*name));
    }
    // The limit applies to the directory without the drive and the last name, and is checked after
    // "." and ".." are worked out, so a long text that folds to a short path passes.
    if (path.parent().directory_text().size() > max_dos_directory_length) {
        return DosError::PathNotFound;
    }
    return path;
}

}  // namespace platform
