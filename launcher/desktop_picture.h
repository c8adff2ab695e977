// What the screen shows before a dialog or a screen saver: the empty desktop in the system's
// desktop colour, or a picture stretched over the whole screen in the screen's colours.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace launcher {

void paint_desktop_colour();
// The reason for the user when the file cannot be read as a PNG image.
std::optional<std::string> paint_desktop_picture(const std::filesystem::path& image);

}  // namespace launcher
