// What Program Manager keeps: its groups, their items, which group is minimised and which one is
// active, and the text file in the Windows directory that holds them between runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct Item {
    std::string command;    // the command line WinExec gets
    std::string title;      // shown under the icon
    std::string icon_file;  // empty: the program's own file
    int icon_index = 0;
    bool operator==(const Item&) const = default;
};

struct GroupState {
    std::string title;
    bool minimised = false;
    std::vector<Item> items;
    bool operator==(const GroupState&) const = default;
};

struct ManagerState {
    std::vector<GroupState> groups;  // in creation order
    std::optional<size_t> active;    // index into groups
    bool operator==(const ManagerState&) const = default;
};

// The state file's name; the Windows directory holds it.
inline constexpr const char* state_file_name = "PROGMAN.GRP";

// The file's text: one line per group ("G", minimised 0/1, active 0/1, title) followed by one line
// per item ("I", icon index, command, title, icon file), fields separated by tabs. A tab inside a
// text becomes a blank, so every text reads back as one field.
std::string state_text(const ManagerState& state);
// Lines that are not of this form are skipped, so a damaged file loses only those lines.
ManagerState parse_state_text(std::string_view text);

// The state file in the Windows directory, through the DOS layer. Writing goes through a new file
// that replaces the old one only once it is complete, so a failed write keeps the last state.
std::optional<ManagerState> load_state();
bool save_state(const ManagerState& state);

}  // namespace progman
