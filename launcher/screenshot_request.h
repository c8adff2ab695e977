// `--screenshot FILE [--after MS]`: once MS milliseconds have passed on the real clock, the SDL2
// window's pixels are saved to FILE and what the window shows is ended.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// Long enough for a dialog to be drawn and a screen saver to be under way.
inline constexpr uint32_t default_screenshot_delay_ms = 1000;

struct ScreenshotRequest {
    std::optional<std::filesystem::path> file;  // nothing: no screenshot
    std::optional<uint32_t> after_ms;

    uint32_t delay_ms() const { return after_ms.value_or(default_screenshot_delay_ms); }
};

// --screenshot and --after; each takes a value.
bool is_screenshot_option(std::string_view option);
// False, with one line for the user in `error`, when the value is no good.
bool apply_screenshot_option(std::string_view option, const std::string& value,
                             ScreenshotRequest& request, std::string& error);
// --after without --screenshot, and --screenshot beside --png, are mistakes.
bool check_screenshot_request(const ScreenshotRequest& request, bool png, std::string& error);

}  // namespace launcher
