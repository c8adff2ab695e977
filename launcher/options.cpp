/*
 * Reads the command line from left to right into an Options value. Global options come first; the
 * first argument without a leading dash ends them and names the command, and what follows is
 * stored for that command. Names are tried in a fixed order: help, package commands, the
 * launcher's subcommands, then exec. A failure gives nothing and leaves its message in `error`,
 * which the helpers fill in themselves, so callers just pass the empty result on.
 */
#include "launcher/options.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "launcher/package_commands.h"

namespace launcher {

namespace {

// An argument quoted in a message: a very long one is cut so that the message stays one line.
std::string shown_argument(const std::string& value) {
    constexpr size_t LONGEST = 60;
    // The dots count towards the limit: 61 characters become the first 57 and "...".
    return value.size() <= LONGEST ? value : value.substr(0, LONGEST - 3) + "...";
}

bool parse_drive(const std::string& value, platform::DriveMapping& drive, std::string& error) {
    // Three characters are the least that can hold a letter, "=" and a directory, so "D=" is
    // refused here. "d=/srv" passes and gives letter D with root "/srv".
    if (value.size() < 3 || value[1] != '=' ||
        !std::isalpha(static_cast<unsigned char>(value[0]))) {
        // The cast matters: isalpha and toupper are undefined for negative char values, which
        // bytes above 127 can be.
        error =
            "--drive expects LETTER=DIRECTORY, e.g. --drive D=/srv/data (got \"" + value + "\")";
        return false;
    }
    drive.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
    drive.host_root = value.substr(2);
    if (drive.letter == 'W' || drive.letter == 'Z') {
        error = std::string("drive ") + drive.letter + ": is reserved for the session's own files";
        return false;
    }
    std::error_code failure;
    if (!std::filesystem::is_directory(drive.host_root, failure)) {
        // Covers both a missing path and one that exists but is no directory. Other errors, such
        // as a denied search, show the system's own message.
        bool absent = !failure || failure == std::errc::no_such_file_or_directory;
        error = "--drive " + shown_argument(value) + ": " +
                (absent ? shown_argument(drive.host_root.string()) + " is not a directory"
                        : failure.message());
        return false;
    }
    // Made absolute now, so that the drive does not depend on the working directory later on.
    drive.host_root = std::filesystem::absolute(drive.host_root, failure);
    if (failure) {
        error = "--drive " + shown_argument(value) + ": " + failure.message();
        return false;
    }
    return true;
}

// The launcher's own subcommands, whose arguments are the launcher's to read.
struct Subcommand {
    const char* name;
    Action action;
};

constexpr Subcommand SUBCOMMANDS[] = {
    {"dialog", Action::Dialog},   {"saver", Action::Saver},
    {"pickapp", Action::Pickapp}, {"compress", Action::Compress},
    {"expand", Action::Expand},   {"mkdisks", Action::Mkdisks},
    {"install", Action::Install}, {"bmp-roundtrip", Action::BmpRoundtrip},
    {"desktop", Action::Desktop},
};

// The result points into the constant table, so it stays valid for the whole run; nullptr means no
// such subcommand.
const Subcommand* find_subcommand(const std::string& name) {
    for (const Subcommand& subcommand : SUBCOMMANDS) {
        if (name == subcommand.name) {
            return &subcommand;
        }
    }
    return nullptr;
}

bool is_help_request(const std::string& argument) {
    return argument == "--help" || argument == "-h";
}

// A folder option's value as an absolute path; nothing (with `error` filled) when it is empty or
// the system cannot make it absolute.
std::optional<std::filesystem::path> folder_value(const std::string& option,
                                                  const std::string& value, std::string& error) {
    if (value.empty()) {
        error = option + " needs a folder, not an empty text";
        return std::nullopt;
    }
    std::error_code failure;
    std::filesystem::path folder = std::filesystem::absolute(value, failure);
    if (failure) {
        error = option + " " + shown_argument(value) + ": " + failure.message();
        return std::nullopt;
    }
    return folder;
}

}  // namespace

std::optional<Options> parse_options(const std::vector<std::string>& arguments,
                                     std::string& error) {
    Options options;
    size_t i = 0;
    // Moves i onto the value, and the loop's ++i then steps past it. References taken to
    // arguments[i] before the call still name the option, which the error messages use.
    auto value_of = [&](const std::string& option) -> std::optional<std::string> {
        if (i + 1 >= arguments.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        return arguments[++i];
    };
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Help and version return at once, so mistakes further along the line are not noticed,
        // while those before them have already failed.
        if (is_help_request(argument)) {
            options.action = Action::Help;
            return options;
        }
        if (argument == "--version") {
            options.action = Action::Version;
            return options;
        }
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--drive") {
            std::optional<std::string> value = value_of(argument);
            platform::DriveMapping drive;
            if (!value || !parse_drive(*value, drive, error)) {
                return std::nullopt;
            }
            options.drives.push_back(drive);
        } else if (argument == "--windows-dir" || argument == "--package-dir") {
            std::optional<std::string> value = value_of(argument);
            // A missing value has already set `error`, so both failures can leave through the one
            // check below.
            std::optional<std::filesystem::path> folder =
                value ? folder_value(argument, *value, error) : std::nullopt;
            if (!folder) {
                return std::nullopt;
            }
            (argument == "--windows-dir" ? options.state_dir : options.package_dir) = folder;
        } else if (argument.starts_with("-")) {
            error = "unknown option " + argument + " (see velora --help)";
            return std::nullopt;
        } else {
            break;
        }
    }
    // Nothing but options, as in "velora --headless", or no arguments at all, opens the command
    // window.
    if (i == arguments.size()) {
        options.action = Action::CommandWindow;
        return options;
    }
    std::vector<std::string> rest(arguments.begin() + static_cast<long>(i) + 1, arguments.end());
    if (arguments[i] == "help") {
        if (rest.size() > 1) {
            error = "help expects at most one command name";
            return std::nullopt;
        }
        options.action = Action::Help;
        // The name is not checked here; "help nosuch" parses well and is refused when the help is
        // shown.
        options.program = rest.empty() ? "" : rest[0];
        return options;
    }
    const PackageCommand* command = find_package_command(arguments[i]);
    // A package command wins over a subcommand of the same name, and at most one of the two
    // pointers is set.
    const Subcommand* subcommand = command ? nullptr : find_subcommand(arguments[i]);
    if (command || subcommand) {
        // A package command's tokens are its own, so only a first --help asks for its usage;
        // the launcher's own subcommands take it anywhere.
        bool help = command ? !rest.empty() && is_help_request(rest[0])
                            : std::any_of(rest.begin(), rest.end(), is_help_request);
        if (help) {
            options.action = Action::Help;
            options.program = command ? command->name : subcommand->name;
            return options;
        }
        if (command) {
            // Takes the name from the table entry, not the text as typed.
            options.program = command->name;
        }
        options.action = command ? Action::Command : subcommand->action;
        options.arguments = std::move(rest);
        return options;
    }
    if (arguments[i] != "exec") {
        error = "unknown command " + arguments[i] + " (see velora --help)";
        return std::nullopt;
    }
    if (i + 1 < arguments.size() && is_help_request(arguments[i + 1])) {
        options.action = Action::Help;
        options.program = "exec";
        return options;
    }
    // One or two arguments may follow exec. With exec at index 0, "exec a b" has size 3 and
    // passes, since 3 < 3 is false; "exec a b c" has size 4 and is refused. A tail with blanks
    // must therefore be quoted in the shell.
    if (i + 1 >= arguments.size() || i + 3 < arguments.size()) {
        error = "exec expects a program name and at most one command tail";
        return std::nullopt;
    }
    options.action = Action::Exec;
    options.program = arguments[i + 1];
    options.tail = i + 2 < arguments.size() ? arguments[i + 2] : "";
    return options;
}

}  // namespace launcher
