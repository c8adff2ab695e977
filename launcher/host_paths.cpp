/*
 * Splits, maps and converts command-line arguments that name host files, so that DOS commands can
 * open them. map_outside_folders edits only the configuration, while convert_host_paths asks the
 * current DosMachine, so the added drives must be in the configuration before the session is built
 * from it. Mapping looks only at text with a "/"; conversion also takes slashless names of
 * existing entries that DOS would read differently. runs_per_file stands apart and only regroups
 * arguments.
 */
#include "launcher/host_paths.h"

#include <algorithm>
#include <filesystem>

#include "kernel/core/windows_directory.h"
#include "kernel/dos/dos_machine.h"
#include "kernel/dos/dos_name.h"

namespace launcher {

namespace {

namespace fs = std::filesystem;

bool has_wildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

// Case is ignored: "readme.txt" passes if its canonical form is "README.TXT". A name that
// canonicalization alters beyond its case, or rejects, is not plain.
bool is_plain_dos_name(const std::string& name) {
    std::optional<std::string> canonical =
        platform::canonical_dos_name(name, platform::Wildcards::Allowed);
    if (!canonical) {
        return false;
    }
    std::string upper;
    for (char c : name) {
        upper += platform::dos_upper(c);
    }
    return *canonical == upper;
}

// A plain DOS name of an existing host entry that shows to DOS under another name: one of two
// host names that fold together ("x.txt" beside "X.TXT"), which is given its alias.
bool shows_under_alias(const std::string& name) {
    std::optional<std::string> dos_path =
        platform::DosMachine::current().dos_path_of(fs::absolute(name));
    if (!dos_path) {
        return false;
    }
    std::string upper;
    for (char c : name) {
        upper += platform::dos_upper(c);
    }
    // Compares the last component only. Without a backslash, rfind gives npos, and npos + 1 wraps
    // to 0, which keeps the whole text.
    return dos_path->substr(dos_path->rfind('\\') + 1) != upper;
}

bool names_host_path(const std::string& text) {
    if (text.find('/') != std::string::npos) {
        return true;
    }
    std::error_code error;
    return !has_wildcard(text) && fs::exists(text, error) &&
           (!is_plain_dos_name(text) || shows_under_alias(text));
}

bool is_switch(const std::string& token) {
    return token.size() > 1 && token[0] == '-';
}

// The host folder that holds `host_text` (a file, a pattern, or a path that does not exist yet).
fs::path folder_of(const std::string& host_text) {
    std::error_code error;
    fs::path host = fs::absolute(host_text, error).lexically_normal();
    // A trailing slash leaves no filename, so two steps up are needed: "/srv/data/x.txt" gives
    // "/srv/data", and "/srv/data/" gives "/srv".
    fs::path folder = host.has_filename() ? host.parent_path() : host.parent_path().parent_path();
    return fs::weakly_canonical(folder, error);
}

bool holds(const fs::path& root, const fs::path& folder) {
    std::error_code error;
    fs::path relative = folder.lexically_relative(fs::weakly_canonical(root, error));
    // Compares whole components, not text prefixes: from root "/srv/data", "/srv/data/sub" gives
    // "sub" and the root itself ".", but "/srv/database" gives "../database" and is refused.
    return !relative.empty() && *relative.begin() != "..";
}

std::optional<char> free_letter(const platform::SessionConfig& config) {
    for (char letter = 'D'; letter <= 'Y'; ++letter) {
        bool used = std::any_of(
            config.drives.begin(), config.drives.end(),
            [letter](const platform::DriveMapping& drive) { return drive.letter == letter; });
        if (!used && letter != platform::windows_drive_letter) {
            return letter;
        }
    }
    return std::nullopt;
}

// The DOS form of a host path (on the drives the session has); a wildcard leaf is kept and its
// folder converted.
std::optional<std::string> dos_form(const std::string& host_text) {
    platform::DosMachine& dos = platform::DosMachine::current();
    fs::path host = fs::absolute(host_text);
    if (!has_wildcard(host.filename().string())) {
        return dos.dos_path_of(host);
    }
    std::optional<std::string> folder = dos.dos_path_of(host.parent_path());
    if (!folder) {
        return std::nullopt;
    }
    // A folder result such as "D:\" already ends in a backslash and must not get a second one.
    if (folder->back() != '\\') {
        *folder += '\\';
    }
    return *folder + host.filename().string();
}

}  // namespace

std::vector<std::vector<std::string>> runs_per_file(const std::vector<std::string>& arguments) {
    std::vector<std::string> switches;
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        (is_switch(argument) ? switches : files).push_back(argument);
    }
    std::error_code error;
    bool all_files = std::all_of(files.begin(), files.end(), [&error](const std::string& file) {
        return fs::is_regular_file(file, error);
    });
    // One file, or any argument that is not an existing regular file, keeps the typed order.
    // Otherwise {"-r", "a", "b"} becomes {"-r", "a"} and {"-r", "b"}, with the switches moved to
    // the front.
    if (files.size() < 2 || !all_files) {
        return {arguments};
    }
    std::vector<std::vector<std::string>> runs;
    for (const std::string& file : files) {
        runs.push_back(switches);
        runs.back().push_back(file);
    }
    return runs;
}

void map_outside_folders(platform::SessionConfig& config,
                         const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (is_switch(argument) || argument.find('/') == std::string::npos) {
            continue;
        }
        fs::path folder = folder_of(argument);
        std::error_code error;
        if (folder.empty() || !fs::is_directory(folder, error)) {
            continue;  // nothing to map: the command is told it cannot be reached
        }
        // Checked against the growing list, so a second file from the same folder finds the drive
        // just added and takes no further letter.
        bool reachable = std::any_of(config.drives.begin(), config.drives.end(),
                                     [&folder](const platform::DriveMapping& drive) {
                                         return holds(drive.host_root, folder);
                                     });
        std::optional<char> letter = free_letter(config);
        // When no letter is left the folder stays unmapped, and convert_host_paths later returns
        // the argument as outside.
        if (!reachable && letter) {
            config.drives.push_back({*letter, folder, platform::DriveType::Fixed});
        }
    }
}

std::vector<std::string> convert_host_paths(velora_host::TypedCommand& command) {
    std::vector<std::string> outside;
    for (std::string& argument : command.arguments) {
        std::string text = velora_host::unquoted(argument);
        if (!names_host_path(text)) {
            continue;
        }
        if (std::optional<std::string> converted = dos_form(text)) {
            argument = *converted;
        } else {
            outside.push_back(text);
            // The loop goes on after a failure, so the caller gets every unreachable argument at
            // once; those keep their typed text in the command.
            command.unusable = true;
        }
    }
    return outside;
}

}  // namespace launcher
