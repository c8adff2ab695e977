// `velora saver`: lists the screen-saver modules of the package, runs one in the SDL2 window or
// headless on the virtual clock writing its frames as PNG files, or opens its settings dialog.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gdi/core/pixel_format.h"
#include "launcher/options.h"
#include "launcher/screenshot_request.h"

namespace launcher {

struct SaverOptions {
    std::string module;                        // "FADE.SAV"; empty: list the modules
    std::optional<std::filesystem::path> png;  // headless: the last frame
    std::optional<std::filesystem::path> gif;  // headless: the run as an animated GIF
    ScreenshotRequest screenshot;              // in the window
    std::optional<uint32_t> seconds;           // of virtual time
    std::optional<uint32_t> frames;            // continue calls
    std::optional<uint32_t> every;             // a numbered frame every so many calls
    std::optional<uint32_t> seed;              // the tick count when the run starts
    std::optional<uint32_t> rate;              // in the window: continue calls per second
    int32_t width = 640;
    int32_t height = 480;
    platform::gdi::PixelFormat depth = platform::gdi::PixelFormat::Color256;
    std::optional<std::filesystem::path> desktop;  // the picture on the screen at the start
    bool fullscreen = false;                       // the window covers the monitor
    bool config = false;                           // the settings dialog instead of a run
};

// The arguments after "saver"; on a mistake, one line for the user in `error`.
std::optional<SaverOptions> parse_saver_options(const std::vector<std::string>& arguments,
                                                std::string& error);

// `velora help saver`: the options above, with examples.
std::string saver_usage_text();

// Its exit status: 0 on success, 1 when the run failed, 2 for mistakes in the options.
int run_saver_command(const Options& options);

// `--config`: the module's settings dialog in the SDL2 window (captured with `--screenshot`), or
// with `--png` drawn headless into the file; a captured dialog is cancelled. 0 when it was shown,
// 1 when the module, the dialog, the window or the file failed.
int configure_saver(const Options& options, const SaverOptions& saver);

}  // namespace launcher
