/*
 * Searches a DOS folder, turns what it finds into the lower-case text of the dialog's lists, and
 * turns a place entry back into text that can be followed. Both listings join the folder and a
 * pattern into one search path, run it through the same find loop and sort the result. Nothing is
 * kept between calls.
 */
#include "ext/commdlg/folder_listing.h"

#include <algorithm>
#include <cctype>

#include "win16/dos.h"

namespace platform {
namespace {

template <typename Keep>
std::vector<std::string> found_names(DosMachine& machine, const std::string& pattern, uint8_t mask,
                                     Keep keep) {
    std::vector<std::string> names;
    // Each step continues from the cursor of the last result, and a failed step ends the loop, so
    // a search without matches gives an empty list.
    for (DosResult<FindResult> found = machine.find_first(pattern, mask); found.ok();
         found = machine.find_next(found->cursor)) {
        if (keep(found->entry)) {
            names.push_back(found->entry.name);
        }
    }
    return names;
}

std::string folder_prefix(const DosPath& folder) {
    std::string text = folder.text();
    // A root like "C:\" already ends in a backslash; "C:\DIR" still needs one before the pattern.
    return text.back() == '\\' ? text : text + "\\";
}

}  // namespace

std::vector<std::string> list_files(DosMachine& machine, const DosPath& folder,
                                    const std::vector<std::string>& patterns) {
    std::vector<std::string> files;
    for (const std::string& pattern : patterns) {
        for (std::string& name :
             found_names(machine, folder_prefix(folder) + pattern, DOS_A_RDONLY | DOS_A_ARCH,
                         [](const FoundEntry&) { return true; })) {
            files.push_back(as_shown(std::move(name)));
        }
    }
    std::ranges::sort(files);
    // Patterns such as "*.exe" and "*.*" find the same file twice; unique drops only neighbours,
    // so the sort must come first.
    auto [first, last] = std::ranges::unique(files);
    files.erase(first, last);
    return files;
}

std::vector<std::string> list_places(DosMachine& machine, const DosPath& folder) {
    std::vector<std::string> places;
    if (!folder.is_root()) {
        places.emplace_back("[..]");
    }
    std::vector<std::string> folders =
        found_names(machine, folder_prefix(folder) + "*.*", DOS_A_SUBDIR, [](const FoundEntry& e) {
            // The DOS subdirectory mask adds folders to the ordinary files instead of selecting
            // them, so files are dropped here.
            return (e.attributes & DOS_A_SUBDIR) && e.name != "." && e.name != "..";
        });
    std::ranges::sort(folders);
    for (const std::string& name : folders) {
        places.push_back("[" + as_shown(name) + "]");
    }
    for (int index = 0; index < 26; ++index) {
        if (machine.drive_type(index) != DriveType::None) {
            places.push_back(std::string("[-") + static_cast<char>('a' + index) + "-]");
        }
    }
    return places;
}

std::string as_shown(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string place_of_entry(std::string_view entry) {
    if (entry.size() < 3 || entry.front() != '[' || entry.back() != ']') {
        return "";
    }
    std::string_view inside = entry.substr(1, entry.size() - 2);
    // "[-c-]" leaves "-c-", which becomes "C:"; "[..]" leaves "..", which passes through
    // unchanged.
    if (inside.size() == 3 && inside.front() == '-' && inside.back() == '-') {
        return std::string{static_cast<char>(std::toupper(static_cast<unsigned char>(inside[1]))),
                           ':'};
    }
    return std::string(inside);
}

}  // namespace platform
