// What the user asked the `velora` command for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kernel/core/session_config.h"

namespace launcher {

enum class Action {
    Help,  // the usage, of the command named in `program` when there is one
    Version,
    Exec,           // a program module with a raw command tail
    Command,        // one of the package's commands with its arguments
    CommandWindow,  // the interactive command window
    Dialog,         // a dialog, with the arguments after "dialog"
    Saver,          // the screen savers, with the arguments after "saver"
    Compress,       // host files into the distribution disks' compressed form
    Expand,         // and back
    Pickapp,        // PICKAPP on a file, with the arguments after "pickapp"
    Mkdisks,        // the distribution disks, with the arguments after "mkdisks"
    Install,        // INSTALL from the disks, with the arguments after "install"
    BmpRoundtrip,   // a BMP file through VELLIB, with the arguments after "bmp-roundtrip"
    Desktop,        // the whole session, with the arguments after "desktop"
};

struct Options {
    Action action = Action::Help;
    std::vector<platform::DriveMapping> drives;  // C: is added for the current directory if absent
    std::optional<std::filesystem::path> state_dir;
    std::optional<std::filesystem::path> package_dir;
    std::string program;  // Exec: the module's 8.3 file name; Command: the command's name;
                          // Help: the command it is about, or empty
    std::string tail;     // Exec: its command tail, exactly as given
    // Command, Dialog, Saver, Pickapp, Compress, Expand, Mkdisks, Install, BmpRoundtrip: the
    // arguments after it as given
    std::vector<std::string> arguments;
    bool headless = false;  // no window even where a display is available
};

// Parses the arguments; on a mistake, fills `error` with one line for the user.
std::optional<Options> parse_options(const std::vector<std::string>& arguments, std::string& error);

}  // namespace launcher
