// What `velora dialog` shows and where: one dialog template of a module, a message box or the
// open-file dialog; in the SDL2 window (captured with --screenshot) or drawn headless into a PNG
// file with --png.
//   dialog MODULE NAME-OR-NUMBER
//   dialog --message-box TEXT [--caption CAPTION] [--style NUMBER]
//   dialog --open-file [[DESCRIPTION|]PATTERNS ...]
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher/screenshot_request.h"

namespace launcher {

enum class DialogKind : uint8_t { Template, MessageBox, OpenFile };

// One entry of the open-file dialog's list of file types.
struct FileType {
    std::string description;  // "Text files"
    std::string patterns;     // "*.txt;*.doc"

    friend bool operator==(const FileType&, const FileType&) = default;
};

struct DialogOptions {
    DialogKind kind = DialogKind::Template;
    std::string module;                  // Template: the module's 8.3 file name
    std::string name;                    // Template: the template's name or number
    std::string text;                    // MessageBox
    std::optional<std::string> caption;  // MessageBox: nothing shows the system's own
    uint32_t style = 0;                  // MessageBox: MB_… flags
    std::vector<FileType> file_types;    // OpenFile: "All files" (*.*) when none is given
    std::optional<std::filesystem::path> png;
    ScreenshotRequest screenshot;
};

// The arguments after "dialog"; on a mistake, one line for the user in `error`.
std::optional<DialogOptions> parse_dialog_options(const std::vector<std::string>& arguments,
                                                  std::string& error);

}  // namespace launcher
