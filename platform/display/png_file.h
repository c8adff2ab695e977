// Frames to and from 8-bit RGB PNG files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "display/frame.h"

namespace platform::display {

// An error message for the user when the file cannot be written, nothing on success.
std::optional<std::string> write_png(const Frame& frame, const std::filesystem::path& path);

// The frame in the file, or nothing when it cannot be read as a PNG image.
std::optional<Frame> read_png(const std::filesystem::path& path);

}  // namespace platform::display
