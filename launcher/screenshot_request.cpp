/*
 * Parses the two window screenshot options into a ScreenshotRequest one at a time, then checks the
 * whole set for conflicts.
 */
#include "launcher/screenshot_request.h"

#include "launcher/option_values.h"

namespace launcher {

bool is_screenshot_option(std::string_view option) {
    return option == "--screenshot" || option == "--after";
}

bool apply_screenshot_option(std::string_view option, const std::string& value,
                             ScreenshotRequest& request, std::string& error) {
    if (option == "--screenshot") {
        request.file = value;
        return true;
    }
    // Anything but --screenshot is read as --after, so ask is_screenshot_option first.
    request.after_ms = whole_number(value);
    if (!request.after_ms) {
        error = "--after expects a whole number of milliseconds (got \"" + value + "\")";
        return false;
    }
    return true;
}

// Call this after the last option: --after may be given before --screenshot, so neither can be
// judged alone.
bool check_screenshot_request(const ScreenshotRequest& request, bool png, std::string& error) {
    if (request.after_ms && !request.file) {
        error = "--after needs --screenshot FILE.png";
        return false;
    }
    if (request.file && png) {
        error = "give --png (drawn headless) or --screenshot (from the window), not both";
        return false;
    }
    return true;
}

}  // namespace launcher
