// Golden-image comparison for tests: a frame against an expected frame or a PNG file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "display/frame.h"

namespace platform::display {

// Nothing when the frames are identical; otherwise what differs, in words: the sizes, or how
// many pixels differ and the first of them (top row first) with both colours.
std::optional<std::string> frame_difference(const Frame& expected, const Frame& actual);

// Compares with the PNG; on a difference (or an unreadable golden file) writes the frame beside
// it as <stem>.actual.png for inspection and says what went wrong.
std::optional<std::string> match_golden_png(const Frame& actual,
                                            const std::filesystem::path& golden);

}  // namespace platform::display
