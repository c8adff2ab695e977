/*
 * Passes names through the current DosMachine, which resolves them against the current directory,
 * and turns patterns into sorted lists of full paths.
 */
#include "standins/velora/dos_names.h"

#include <algorithm>

#include "kernel/dos/dos_machine.h"

namespace velora_host {

namespace {

using platform::DosMachine;
using platform::Wildcards;

constexpr uint8_t ATTRIBUTE_DIRECTORY = 0x10;

// A path whose attributes cannot be read, such as one that does not exist, counts as no directory.
bool is_directory(DosMachine& dos, const std::string& path) {
    platform::DosResult<uint8_t> attributes = dos.attributes(path);
    return attributes.ok() && (attributes.value() & ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string qualified_pattern(std::string_view argument) {
    DosMachine& dos = DosMachine::current();
    platform::DosResult<platform::DosPath> path = dos.resolve(argument, Wildcards::Allowed);
    if (!path.ok()) {
        return std::string(argument);
    }
    std::string text = path->text();
    // A root's text already ends in a backslash, so "C:\" becomes "C:\*.*" and the directory
    // "C:\DOCS" becomes "C:\DOCS\*.*".
    if (path->is_root() || is_directory(dos, text)) {
        if (text.back() != '\\') {
            text += '\\';
        }
        text += "*.*";
    }
    return text;
}

std::string qualified_path(std::string_view argument) {
    platform::DosResult<platform::DosPath> path = DosMachine::current().resolve(argument);
    return path.ok() ? path->text() : std::string(argument);
}

std::vector<std::string> list_files(std::string_view pattern) {
    DosMachine& dos = DosMachine::current();
    platform::DosResult<platform::DosPath> place = dos.resolve(pattern, Wildcards::Allowed);
    // A root names no file to search for and has no parent directory to put before the results.
    if (!place.ok() || place->is_root()) {
        return {};
    }
    std::string directory = place->parent().text();
    if (directory.back() != '\\') {
        directory += '\\';
    }
    std::vector<std::string> files;
    // Each search step continues from the cursor of the one before; the first failure ends the
    // list.
    for (platform::DosResult<platform::FindResult> found = dos.find_first(place->text(), 0);
         found.ok(); found = dos.find_next(found->cursor)) {
        files.push_back(directory + found->entry.name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace velora_host
