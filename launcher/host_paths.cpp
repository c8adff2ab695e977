#include "launcher/host_paths.h"

#include <filesystem>

#include "kernel/dos/dos_machine.h"
#include "kernel/dos/dos_name.h"

namespace launcher {

namespace {

namespace fs = std::filesystem;

bool has_wildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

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

// The DOS form of a host path; a wildcard leaf is kept and its folder converted.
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
    if (folder->back() != '\\') {
        *folder += '\\';
    }
    return *folder + host.filename().string();
}

}  // namespace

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
            command.unusable = true;
        }
    }
    return outside;
}

}  // namespace launcher
