#include "launcher/options.h"

#include <cctype>

#include "launcher/package_commands.h"

namespace launcher {

namespace {

bool parse_drive(const std::string& value, platform::DriveMapping& drive, std::string& error) {
    if (value.size() < 3 || value[1] != '=' ||
        !std::isalpha(static_cast<unsigned char>(value[0]))) {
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
    if (!std::filesystem::is_directory(drive.host_root)) {
        error = "--drive " + value + ": " + drive.host_root.string() + " is not a directory";
        return false;
    }
    drive.host_root = std::filesystem::absolute(drive.host_root);
    return true;
}

}  // namespace

std::string usage_text() {
    std::string text =
        "usage: velora [OPTIONS] [COMMAND [ARGUMENTS]]\n"
        "\n"
        "Runs Velora's add-on package in an emulated Windows session, with the current\n"
        "directory as drive C:. Without a command, opens the command window.\n"
        "\n"
        "Commands (switches as -x, e.g. velora tocrlf -v; arguments are DOS names or host\n"
        "paths on the mapped drives):\n";
    for (const PackageCommand& command : PACKAGE_COMMANDS) {
        std::string name = command.name;
        text += "  " + name + std::string(22 - name.size(), ' ') + command.summary + "\n";
    }
    text +=
        "  exec PROGRAM [TAIL]   start a program module by its 8.3 name (e.g. TESTPROG.EXE)\n"
        "                        with TAIL as its command tail, exactly as given\n"
        "  dialog MODULE NAME    show dialog template NAME (or number) of MODULE\n"
        "  dialog --message-box TEXT [--caption C] [--style N]\n"
        "                        show a message box; N is its MB_ flags, e.g. 0x31 for OK and\n"
        "                        Cancel with the exclamation icon (default 0: OK); without\n"
        "                        a caption it shows \"Error\"\n"
        "  dialog --open-file [[DESCRIPTION|]PATTERNS ...]\n"
        "                        show the open-file dialog over drive C: with these file\n"
        "                        types, e.g. \"Text files|*.txt;*.doc\" (default *.*)\n"
        "                        A dialog opens in a window (twice its size) and says what\n"
        "                        the user answered; with --png FILE it is drawn headless\n"
        "                        into the PNG file instead\n"
        "  saver                 list the screen-saver modules with their titles and flags\n"
        "  saver NAME [--fullscreen] [--size WxH] [--depth 8|4|1|24] [--desktop IMAGE.png]\n"
        "                        run a screen saver in a window of the screen's size (640x480\n"
        "                        unless told) on the real clock, from the picture given (else\n"
        "                        the desktop's colour), until a key, a click, a mouse move or\n"
        "                        closing the window; a module that stops by itself leaves its\n"
        "                        last picture up until then. --fullscreen covers the monitor\n"
        "                        with the screen, scaled to fit with its proportions kept\n"
        "  saver NAME --png OUT.png [--seconds S | --frames N] [--every K] [--seed N]\n"
        "        [--size WxH] [--depth 8|4|1|24] [--desktop IMAGE.png]\n"
        "                        run a screen saver without a display on the virtual clock\n"
        "                        (1 ms per continue call; 10 s unless told) from the picture\n"
        "                        given (else the desktop's colour); write the last frame,\n"
        "                        and every K calls a numbered one (OUT-0001.png ...)\n"
        "  saver NAME --config [--png FILE]\n"
        "                        the screen saver's settings dialog in a window (OK stores\n"
        "                        the settings), or drawn headless into FILE\n"
        "  bmp-roundtrip IN.BMP OUT.BMP\n"
        "                        load a BMP file (1, 4 or 8 bits per pixel) into a bitmap\n"
        "                        of the screen and save it as a 16-colour BMP file\n"
        "\n"
        "Pictures from the window (velora dialog ..., velora saver NAME [--config]):\n"
        "  --screenshot FILE.png [--after MS]\n"
        "                        once MS milliseconds have passed (1000 unless told) save\n"
        "                        the window's pixels to FILE.png and end the run (status 0);\n"
        "                        a dialog is cancelled, nothing is stored\n"
        "\n"
        "Options:\n"
        "  --drive X=DIR         show host directory DIR as drive X: (repeatable);\n"
        "                        C: is the current directory unless mapped here\n"
        "  --windows-dir DIR     keep the Windows directory (WIN.INI ...) under DIR\n"
        "                        (default: $XDG_STATE_HOME/velora or ~/.local/state/velora)\n"
        "  --package-dir DIR     load the package's modules from DIR\n"
        "  --headless            open no window, even where a display is available\n"
        "  --help                show this text\n"
        "  --version             show the version\n";
    return text;
}

std::optional<Options> parse_options(const std::vector<std::string>& arguments,
                                     std::string& error) {
    Options options;
    size_t i = 0;
    auto value_of = [&](const std::string& option) -> std::optional<std::string> {
        if (i + 1 >= arguments.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        return arguments[++i];
    };
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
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
            if (!value) {
                return std::nullopt;
            }
            (argument == "--windows-dir" ? options.state_dir : options.package_dir) =
                std::filesystem::absolute(*value);
        } else if (argument.starts_with("-")) {
            error = "unknown option " + argument + " (see velora --help)";
            return std::nullopt;
        } else {
            break;
        }
    }
    if (i == arguments.size()) {
        options.action = Action::CommandWindow;
        return options;
    }
    if (std::optional<std::string> command = package_command(arguments[i])) {
        options.action = Action::Command;
        options.program = *command;
        options.arguments.assign(arguments.begin() + static_cast<long>(i) + 1, arguments.end());
        return options;
    }
    if (arguments[i] == "dialog" || arguments[i] == "saver" || arguments[i] == "bmp-roundtrip") {
        options.action = arguments[i] == "dialog"  ? Action::Dialog
                         : arguments[i] == "saver" ? Action::Saver
                                                   : Action::BmpRoundtrip;
        options.arguments.assign(arguments.begin() + static_cast<long>(i) + 1, arguments.end());
        return options;
    }
    if (arguments[i] != "exec") {
        error = "unknown command " + arguments[i] + " (see velora --help)";
        return std::nullopt;
    }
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
