/*
 * Keeps the groups and their items in a text file in the Windows directory, one line for each
 * group or item with its fields separated by tabs. state_text and parse_state_text convert between
 * that text and a ManagerState, and must agree on the order of the fields. save_state writes under
 * a second name first and then renames, while load_state tries the final name and falls back to
 * the second, so an interrupted save still leaves a state to load.
 */
#include "standins/progman/group_state.h"

#include <charconv>

#include "win16.h"

namespace progman {
namespace {

// Tabs and line breaks are the format's separators, so inside a value they become blanks: a title
// of "A", tab, "B" is saved as "A B" and the line keeps its number of fields.
std::string field(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c == '\t' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return result;
}

// Gives at least one field, even for an empty line, so read_line may look at fields[0] unchecked.
// Empty fields are kept, which holds the later ones in their places.
std::vector<std::string_view> split_tabs(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

std::optional<int> number(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A line that fits neither form is skipped and reading goes on. An item goes to the group read
// last, so item lines must follow their group's line.
void read_line(std::string_view line, ManagerState& state) {
    std::vector<std::string_view> fields = split_tabs(line);
    if (fields[0] == "G" && fields.size() == 4 && !fields[3].empty()) {
        state.groups.push_back({std::string(fields[3]), fields[1] == "1", {}});
        // Should several groups be marked active, the last one read wins.
        if (fields[2] == "1") {
            state.active = state.groups.size() - 1;
        }
    } else if (fields[0] == "I" && fields.size() == 5 && !state.groups.empty()) {
        std::optional<int> index = number(fields[1]);
        if (index) {
            state.groups.back().items.push_back(
                {std::string(fields[2]), std::string(fields[3]), std::string(fields[4]), *index});
        }
    }
}

constexpr const char* new_state_file_name = "PROGMAN.NEW";

std::string windows_path(const char* name) {
    char directory[144] = {};
    GetWindowsDirectory(directory, sizeof directory);
    std::string path = directory;
    // A root directory such as "C:\" already ends in a backslash, while "C:\WINDOWS" needs one
    // added.
    if (!path.empty() && path.back() != '\\') {
        path += '\\';
    }
    return path + name;
}

}  // namespace

std::string state_text(const ManagerState& state) {
    std::string text;
    for (size_t g = 0; g < state.groups.size(); ++g) {
        const GroupState& group = state.groups[g];
        // The fields are the mark "G", minimised, active and title; a minimised, inactive group
        // "Main" gives G, 1, 0, Main.
        text += "G\t" + std::string(group.minimised ? "1" : "0") + "\t" +
                (state.active == g ? "1" : "0") + "\t" + field(group.title) + "\r\n";
        for (const Item& item : group.items) {
            text += "I\t" + std::to_string(item.icon_index) + "\t" + field(item.command) + "\t" +
                    field(item.title) + "\t" + field(item.icon_file) + "\r\n";
        }
    }
    return text;
}

ManagerState parse_state_text(std::string_view text) {
    ManagerState state;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        read_line(line, state);
        // The last line may lack its line break; the rest of the text is then used up, which ends
        // the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return state;
}

std::optional<ManagerState> load_state() {
    // A complete new file that did not get its final name yet (the rename failed) is the last
    // state saved.
    HFILE file = _lopen(windows_path(state_file_name).c_str(), OF_READ);
    if (file == HFILE_ERROR) {
        file = _lopen(windows_path(new_state_file_name).c_str(), OF_READ);
    }
    if (file == HFILE_ERROR) {
        return std::nullopt;
    }
    std::string text;
    char chunk[1024];
    UINT got = 0;
    // Zero means the end of the file. HFILE_ERROR is a negative int and must be cast to compare
    // equal to the unsigned result; otherwise it would be taken for a byte count.
    while ((got = _lread(file, chunk, sizeof chunk)) != 0 &&
           got != static_cast<UINT>(HFILE_ERROR)) {
        text.append(chunk, got);
    }
    _lclose(file);
    return parse_state_text(text);
}

bool save_state(const ManagerState& state) {
    std::string final_path = windows_path(state_file_name);
    std::string new_path = windows_path(new_state_file_name);
    // The file under the final name stays untouched until the new one is completely written and
    // closed.
    HFILE file = _lcreat(new_path.c_str(), 0);
    if (file == HFILE_ERROR) {
        return false;
    }
    std::string text = state_text(state);
    // A full disk shows as a short count and not as an error value, so the count is compared with
    // the full size.
    bool written = _lwrite(file, text.data(), static_cast<UINT>(text.size())) == text.size();
    // The close stands first in the condition so that it also happens after a failed write.
    written = _lclose(file) == 0 && written;
    if (!written) {
        dos_unlink(new_path.c_str());
        return false;
    }
    // A DOS rename does not replace an existing file, so the old one has to go first. If the
    // rename then fails, the result is false but the new file is kept for load_state to find.
    dos_unlink(final_path.c_str());
    return dos_rename(new_path.c_str(), final_path.c_str()) == 0;
}

}  // namespace progman
