#include <algorithm>
#include <cctype>
#include <iterator>

#include "gdi/core/display_config.h"
#include "launcher/option_values.h"
#include "launcher/saver_command.h"
#include "standins/velora/saver/saver_pace.h"

namespace launcher {

namespace {

bool parse_size(const std::string& text, SaverOptions& options) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    std::optional<uint32_t> width = whole_number(text.substr(0, x));
    std::optional<uint32_t> height = whole_number(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 ||
        *width > uint32_t(platform::gdi::max_screen_width) ||
        *height > uint32_t(platform::gdi::max_screen_height)) {
        return false;
    }
    options.width = int32_t(*width);
    options.height = int32_t(*height);
    return true;
}

std::optional<platform::gdi::PixelFormat> depth(const std::string& text) {
    using platform::gdi::PixelFormat;
    if (text == "8") {
        return PixelFormat::Color256;
    }
    if (text == "4") {
        return PixelFormat::Color16;
    }
    if (text == "1") {
        return PixelFormat::Mono;
    }
    if (text == "24") {
        return PixelFormat::TrueColor;
    }
    return std::nullopt;
}

// "fade" and "fade.sav" both name FADE.SAV.
std::string module_file(const std::string& name) {
    std::string file;
    for (char c : name) {
        file += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return file.find('.') == std::string::npos ? file + ".SAV" : file;
}

// A count option: a positive number.
bool parse_count(const std::string& option, const std::string& text,
                 std::optional<uint32_t>& target, std::string& error, uint32_t least = 1) {
    target = whole_number(text);
    if (!target || *target < least) {
        error = option + " expects a whole number" + (least ? " above 0" : "") + " (got \"" + text +
                "\")";
        return false;
    }
    return true;
}

const char* const value_options[] = {"--png",  "--seconds", "--frames",  "--every", "--seed",
                                     "--size", "--depth",   "--desktop", "--rate"};

bool takes_value(const std::string& option) {
    return is_screenshot_option(option) ||
           std::find(std::begin(value_options), std::end(value_options), option) !=
               std::end(value_options);
}

bool apply_value(const std::string& option, const std::string& value, SaverOptions& options,
                 std::string& error) {
    if (is_screenshot_option(option)) {
        return apply_screenshot_option(option, value, options.screenshot, error);
    }
    if (option == "--png" || option == "--desktop") {
        (option == "--png" ? options.png : options.desktop) = value;
        return true;
    }
    if (option == "--seconds" || option == "--frames" || option == "--every") {
        return parse_count(option, value,
                           option == "--seconds"  ? options.seconds
                           : option == "--frames" ? options.frames
                                                  : options.every,
                           error);
    }
    if (option == "--seed") {
        return parse_count(option, value, options.seed, error, 0);
    }
    if (option == "--rate") {
        options.rate = whole_number(value);
        if (!options.rate || *options.rate < 1 ||
            *options.rate > velora_host::most_calls_per_second) {
            error = "--rate expects continue calls per second from 1 to " +
                    std::to_string(velora_host::most_calls_per_second) + " (got \"" + value + "\")";
            return false;
        }
        return true;
    }
    if (option == "--size") {
        if (!parse_size(value, options)) {
            error = "--size expects WIDTHxHEIGHT from 1x1 to 4096x4096 (got \"" + value + "\")";
            return false;
        }
        return true;
    }
    std::optional<platform::gdi::PixelFormat> format = depth(value);
    if (!format) {
        error = "--depth expects 8, 4, 1 or 24 (got \"" + value + "\")";
        return false;
    }
    options.depth = *format;
    return true;
}

// The counts and the seed steer a headless run on the virtual clock; the window's run is on the
// real clock, and a settings dialog is no run.
bool check_window_options(const SaverOptions& options, std::string& error) {
    const bool headless_only = options.seconds || options.frames || options.every || options.seed;
    if (headless_only && (!options.png || options.config)) {
        error = "--seconds, --frames, --every and --seed are for a headless run with --png";
        return false;
    }
    if ((options.fullscreen || options.rate) && (options.png || options.config)) {
        error = std::string(options.fullscreen ? "--fullscreen" : "--rate") +
                " is for a run in the window (not with --png or --config)";
        return false;
    }
    return true;
}

}  // namespace

std::optional<SaverOptions> parse_saver_options(const std::vector<std::string>& arguments,
                                                std::string& error) {
    SaverOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (takes_value(argument)) {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            if (!apply_value(argument, arguments[++i], options, error)) {
                return std::nullopt;
            }
        } else if (argument == "--fullscreen" || argument == "--config") {
            (argument == "--fullscreen" ? options.fullscreen : options.config) = true;
        } else if (argument.starts_with("-")) {
            error = "unknown saver option " + argument + " (see velora --help)";
            return std::nullopt;
        } else if (options.module.empty()) {
            options.module = module_file(argument);
        } else {
            error = "saver expects one module name (got \"" + argument + "\" as well)";
            return std::nullopt;
        }
    }
    if (options.seconds && options.frames) {
        error = "give --seconds or --frames, not both";
        return std::nullopt;
    }
    if (options.module.empty() && (options.png || options.screenshot.file)) {
        error = "--png and --screenshot need a module name (velora saver NAME --png OUT.png)";
        return std::nullopt;
    }
    if (!check_screenshot_request(options.screenshot, options.png.has_value(), error) ||
        !check_window_options(options, error)) {
        return std::nullopt;
    }
    return options;
}

}  // namespace launcher
