/*
 * Turns the words after "saver" into SaverOptions or a one-line error, and holds the usage text.
 * The loop in parse_saver_options asks takes_value whether a word uses up the next one, and
 * apply_value then converts that value with the small parsers above it. Rules about which options
 * go together are checked after the loop, so the order on the command line does not matter. On a
 * mistake the partly filled options are dropped.
 */
#include <algorithm>
#include <cctype>
#include <iterator>

#include "gdi/core/display_config.h"
#include "launcher/option_values.h"
#include "launcher/saver_command.h"
#include "standins/velora/saver/saver_pace.h"

namespace launcher {

namespace {

// Splits at the first x of either case: "800X600" gives 800 and 600. Returns false with `options`
// untouched when a part is not a number or is out of range; the caller words the error.
bool parse_size(const std::string& text, SaverOptions& options) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    std::optional<uint32_t> width = whole_number(text.substr(0, x));
    std::optional<uint32_t> height = whole_number(text.substr(x + 1));
    // Compared while still unsigned, so a huge number is refused here and cannot turn negative in
    // the int32_t conversions below.
    if (!width || !height || *width < 1 || *height < 1 ||
        *width > uint32_t(platform::gdi::max_screen_width) ||
        *height > uint32_t(platform::gdi::max_screen_height)) {
        return false;
    }
    options.width = int32_t(*width);
    options.height = int32_t(*height);
    return true;
}

// Takes the colour depth in bits per pixel, so 8 stands for 256 colours and 4 for 16. The text has
// to match exactly: "08" gives nullopt.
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
        // The cast matters for bytes above 127, as toupper is undefined for negative values other
        // than EOF.
        file += char(std::toupper(static_cast<unsigned char>(c)));
    }
    // Any dot keeps the name as typed, so "fade.x" becomes FADE.X with no .SAV added.
    return file.find('.') == std::string::npos ? file + ".SAV" : file;
}

// A count option: a positive number.
bool parse_count(const std::string& option, const std::string& text,
                 std::optional<uint32_t>& target, std::string& error, uint32_t least = 1) {
    // Written even when the value is then refused; that does no harm because the caller gives up
    // on the whole set of options.
    target = whole_number(text);
    if (!target || *target < least) {
        // With `least` at 0 the words " above 0" are left out, so the message for --seed fits its
        // wider range.
        error = option + " expects a whole number" + (least ? " above 0" : "") + " (got \"" + text +
                "\")";
        return false;
    }
    return true;
}

// Each option listed here also needs its own branch in apply_value, because whatever reaches the
// end of that function is read as a --depth value.
const char* const value_options[] = {"--png",  "--gif",   "--seconds", "--frames",  "--every",
                                     "--seed", "--size",  "--depth",   "--desktop", "--rate"};

// A true result makes the parser take the next word whatever it looks like: in "--png --config"
// the file is named --config and no dialog is asked for.
bool takes_value(const std::string& option) {
    return is_screenshot_option(option) ||
           std::find(std::begin(value_options), std::end(value_options), option) !=
               std::end(value_options);
}

// Stores one value in the field for its option. False means that the value was refused and `error`
// says why.
bool apply_value(const std::string& option, const std::string& value, SaverOptions& options,
                 std::string& error) {
    if (is_screenshot_option(option)) {
        return apply_screenshot_option(option, value, options.screenshot, error);
    }
    if (option == "--gif") {
        options.gif = value;
        return true;
    }
    // Both are stored as typed; whether the file can be written or read is not looked at here.
    if (option == "--png" || option == "--desktop") {
        (option == "--png" ? options.png : options.desktop) = value;
        return true;
    }
    if (option == "--seconds" || option == "--frames" || option == "--every") {
        // Picks the field to fill by the option's name; the nested choice ends in `every`, which
        // is right only because the condition above admits no other option.
        return parse_count(option, value,
                           option == "--seconds"  ? options.seconds
                           : option == "--frames" ? options.frames
                                                  : options.every,
                           error);
    }
    if (option == "--seed") {
        // A tick count of 0 is a valid start, so the lower limit drops from 1 to 0.
        return parse_count(option, value, options.seed, error, 0);
    }
    if (option == "--rate") {
        options.rate = whole_number(value);
        // Has an upper limit as well, which parse_count cannot check, hence the separate test and
        // message.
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
    // Only --depth is left here, as the branches above have returned for the other options.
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
    // Tests whether an option was given and not its value, so --seed 0 counts too.
    const bool headless_only = options.seconds || options.frames || options.every || options.seed;
    const bool headless = options.png || options.gif;
    // Without this check --config with --gif would pass the tests below, and configure_saver,
    // which looks only at `png`, would open the window and ignore the GIF file.
    if (options.gif && options.config) {
        error = "--gif records a run, not the settings dialog (use --config --png FILE)";
        return false;
    }
    // Refuses the counts both without a picture file and with --config, so "--config --png a.png
    // --seconds 2" fails although it is headless.
    if (headless_only && (!headless || options.config)) {
        error =
            "--seconds, --frames, --every and --seed are for a headless run with --png or --gif";
        return false;
    }
    // When both options are given, the message names --fullscreen.
    if ((options.fullscreen || options.rate) && (headless || options.config)) {
        error = std::string(options.fullscreen ? "--fullscreen" : "--rate") +
                " is for a run in the window (not with --png, --gif or --config)";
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
        // Asked before the test for a leading dash, which would otherwise report the known value
        // options as unknown.
        if (takes_value(argument)) {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            // Moves `i` onto the value, so the loop goes on with the word after it.
            if (!apply_value(argument, arguments[++i], options, error)) {
                return std::nullopt;
            }
        } else if (argument == "--fullscreen" || argument == "--config") {
            (argument == "--fullscreen" ? options.fullscreen : options.config) = true;
        } else if (argument.starts_with("-")) {
            // Catches misspelt options, which would otherwise be taken for the module name.
            error = "unknown saver option " + argument + " (see velora --help)";
            return std::nullopt;
        } else if (options.module.empty()) {
            // A name is never empty after module_file, which adds .SAV to a name without a dot, so
            // an empty `module` after the loop means that none was given.
            options.module = module_file(argument);
        } else {
            error = "saver expects one module name (got \"" + argument + "\" as well)";
            return std::nullopt;
        }
    }
    // Both set the length of the same run, one in virtual time and one in continue calls, so only
    // one can hold.
    if (options.seconds && options.frames) {
        error = "give --seconds or --frames, not both";
        return std::nullopt;
    }
    // Without a name the command lists the modules, and there is no picture to save. This comes
    // before the checks on combinations, so a missing name is reported first.
    if (options.module.empty() && (options.png || options.screenshot.file)) {
        error = "--png and --screenshot need a module name (velora saver NAME --png OUT.png)";
        return std::nullopt;
    }
    if (options.module.empty() && options.gif) {
        error = "--gif needs a module name (velora saver NAME --gif OUT.gif)";
        return std::nullopt;
    }
    // A run with --png or --gif counts as headless for the screenshot check. The second check runs
    // only if the first passes, so `error` holds one message.
    if (!check_screenshot_request(options.screenshot, options.png || options.gif, error) ||
        !check_window_options(options, error)) {
        return std::nullopt;
    }
    return options;
}

}  // namespace launcher

namespace launcher {

// Adjacent literals that the compiler joins into one string. The defaults of 640x480 and depth 8
// are repeated by hand from the initialisers in SaverOptions, so a change there needs the same
// change here.
std::string saver_usage_text() {
    return "usage: velora saver\n"
           "       velora saver NAME [--fullscreen] [--rate N] [--size WxH] [--depth 8|4|1|24]\n"
           "                         [--desktop IMAGE.png] [--screenshot FILE.png [--after MS]]\n"
           "       velora saver NAME --png OUT.png [--seconds S | --frames N] [--every K]\n"
           "                         [--seed N] [--size WxH] [--depth 8|4|1|24] [--desktop "
           "IMAGE.png]\n"
           "       velora saver NAME --gif OUT.gif [the --png run's options]\n"
           "       velora saver NAME --config [--png FILE | --screenshot FILE.png [--after MS]]\n"
           "\n"
           "Without a NAME, lists the screen-saver modules with their titles and whether each\n"
           "is enabled. NAME is a module such as fade or FADE.SAV.\n"
           "\n"
           "  (no --png)      run the screen saver in a window of the screen's size (640x480\n"
           "                  unless --size says otherwise) on the real clock, from the picture\n"
           "                  given (else the desktop's colour), until a key, a click, a mouse\n"
           "                  move or closing the window; a module that stops by itself leaves\n"
           "                  its last picture up until then\n"
           "  --fullscreen    cover the monitor with the screen, scaled to fit with its\n"
           "                  proportions kept\n"
           "  --rate N        make at most N continue calls a second in the window (400 unless\n"
           "                  WIN.INI [Idle Visions] Host Calls Per Second says otherwise); a\n"
           "                  module that paces itself by the clock keeps its own pace\n"
           "  --depth D       colours of the screen: 8 (256, the default), 4 (16), 1 (2), 24\n"
           "  --png OUT.png   run without a display on the virtual clock (1 ms per continue\n"
           "                  call; 10 s unless --seconds or --frames) and write the last frame;\n"
           "                  --every K also writes every K-th call's frame (OUT-0001.png ...);\n"
           "                  --seed N starts the run at tick count N, so a run replays exactly\n"
           "  --gif OUT.gif   the same run as an animated GIF: a frame every 40 ms of virtual\n"
           "                  time (fewer past 900 kB a second), or every K calls with --every K\n"
           "  --config        the module's settings dialog; OK stores the settings in WIN.INI\n"
           "                  (section Idle Visions); with --png it is drawn headless instead\n"
           "  --screenshot FILE.png [--after MS]\n"
           "                  once MS milliseconds have passed (1000 unless told), save the\n"
           "                  window's pixels to FILE.png and end the run with status 0\n"
           "\n"
           "Examples:\n"
           "  velora saver\n"
           "  velora saver fade --png fade.png --seed 1 --seconds 2\n"
           "  velora saver wall --gif wall.gif --seconds 5\n"
           "  velora saver worms --fullscreen\n"
           "  velora saver worms --config\n"
           "  velora saver worms --screenshot w.png --after 2000\n";
}

}  // namespace launcher
