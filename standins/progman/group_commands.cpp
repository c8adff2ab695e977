/*
 * Maps each parsed DDE command to an operation on the ProgramManager and reports whether the
 * request as a whole was accepted. execute_commands picks a helper by name, and the helper checks
 * its arguments before it changes anything, returning false to refuse. Nothing is rolled back: if
 * no group B exists, [CreateGroup(A)][ShowGroup(B,2)][AddItem(x)] leaves A created, is refused at
 * the second command and never reaches the third.
 */
#include "standins/progman/group_commands.h"

#include <charconv>
#include <optional>
#include <string>

#include "standins/progman/program_manager.h"

namespace progman {
namespace {

// The whole text must be a number that fits an int: "3" gives 3, while "3x", " 3", "+3" and an
// empty string give nothing.
std::optional<int> number(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Null means the argument was not given, which callers tell apart from an empty one. The pointer
// leads into the command and is good only as long as that is.
const std::string* argument(const DdeCommand& command, size_t index) {
    return index < command.arguments.size() ? &command.arguments[index] : nullptr;
}

// The program's file name as a title: "C:\VELORA\VELORA.EXE /x" gives "VELORA".
std::string default_title(const std::string& command) {
    std::string program = command.substr(0, command.find(' '));
    size_t slash = program.find_last_of("\\:/");
    std::string base = slash == std::string::npos ? program : program.substr(slash + 1);
    // The cut is at the first dot, so "A.B.EXE" gives "A"; without a dot the whole name is kept.
    return base.substr(0, base.find('.'));
}

// CreateGroup(name[, group file]): a new group, or the existing one made active.
bool create_group(ProgramManager& manager, const DdeCommand& command) {
    const std::string* title = argument(command, 0);
    if (!title || title->empty()) {
        return false;
    }
    Group* existing = manager.find_group(*title);
    // The optional group file argument is accepted but not read.
    manager.activate(existing ? *existing : manager.create_group(*title, false));
    return true;
}

// DeleteGroup(name): a group that is not there is refused.
bool delete_group(ProgramManager& manager, const DdeCommand& command) {
    const std::string* title = argument(command, 0);
    Group* group = title ? manager.find_group(*title) : nullptr;
    if (!group) {
        return false;
    }
    manager.delete_group(*group);
    return true;
}

// ShowGroup(name, show command): the ShowWindow commands 1 to 9; 2 leaves the group minimised.
bool show_group(ProgramManager& manager, const DdeCommand& command) {
    const std::string* title = argument(command, 0);
    const std::string* show = argument(command, 1);
    Group* group = title ? manager.find_group(*title) : nullptr;
    std::optional<int> code = show ? number(*show) : std::nullopt;
    // The order of the tests matters: `code` may be read only once it is known to hold a value.
    if (!group || !code || *code < SW_SHOWNORMAL || *code > SW_RESTORE) {
        return false;
    }
    ShowWindow(group->window, *code);
    return true;
}

// AddItem(command line[, title[, icon file[, icon index]]]): appended to the active group.
bool add_item(ProgramManager& manager, const DdeCommand& command) {
    const std::string* line = argument(command, 0);
    Group* group = manager.active_group();
    if (!line || line->empty() || !group) {
        return false;
    }
    Item item;
    item.command = *line;
    const std::string* title = argument(command, 1);
    // An empty title counts as none, so a client can skip it and still give an icon file.
    item.title = title && !title->empty() ? *title : default_title(*line);
    if (const std::string* icon_file = argument(command, 2)) {
        item.icon_file = *icon_file;
    }
    // A missing or empty index leaves the item's initial value. One that is no number, or is
    // negative such as "-1", refuses the command while the group is still unchanged.
    if (const std::string* index = argument(command, 3); index && !index->empty()) {
        std::optional<int> value = number(*index);
        if (!value || *value < 0) {
            return false;
        }
        item.icon_index = *value;
    }
    manager.add_item(*group, std::move(item));
    return true;
}

}  // namespace

ExecuteOutcome execute_commands(ProgramManager& manager, const std::vector<DdeCommand>& commands) {
    ExecuteOutcome outcome = ExecuteOutcome::Accepted;
    for (const DdeCommand& command : commands) {
        // Stays false for a name that matches no branch, so an unknown command is refused like a
        // failed one.
        bool done = false;
        if (same_name(command.name, "CreateGroup")) {
            done = create_group(manager, command);
        } else if (same_name(command.name, "DeleteGroup")) {
            done = delete_group(manager, command);
        } else if (same_name(command.name, "ShowGroup")) {
            done = show_group(manager, command);
        } else if (same_name(command.name, "AddItem")) {
            done = add_item(manager, command);
        } else if (same_name(command.name, "ExitProgman")) {
            const std::string* save = argument(command, 0);
            // Saving is tried only for the argument "1". If it fails, the refusal below is
            // returned in place of AcceptedThenExit, so the program does not end with its state
            // unsaved.
            done = !(save && *save == "1") || manager.save();
            outcome = ExecuteOutcome::AcceptedThenExit;
        }
        // Runs for a failed command as well, before the early return.
        manager.note_change();
        if (!done) {
            return ExecuteOutcome::Refused;
        }
        // Commands after ExitProgman are not carried out.
        if (outcome == ExecuteOutcome::AcceptedThenExit) {
            break;
        }
    }
    return outcome;
}

}  // namespace progman
