/*
 * Checks the saver command in two stages: parse_options hands over everything after the word
 * "saver" untouched, and parse_saver_options turns such a list into SaverOptions. The successful
 * cases cover a headless run that writes a picture or a recording, a run in the window, and the
 * defaults. The table of mistakes then covers bad values and options that do not go together,
 * since some belong only to a headless run and others only to the window.
 */
#include <gtest/gtest.h>

#include "launcher/options.h"
#include "launcher/saver_command.h"

namespace launcher {
namespace {

TEST(SaverCommandOptionsTest, SaverTakesTheArgumentsAfterIt) {
    std::string error;
    // --windows-dir stands before the command and is taken by the launcher; --png stands after it
    // and must arrive among the saver's arguments, not be judged as a launcher option.
    std::optional<Options> options =
        parse_options({"--windows-dir", "/tmp/w", "saver", "fade", "--png", "o.png"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->action, Action::Saver);
    EXPECT_EQ(options->arguments, (std::vector<std::string>{"fade", "--png", "o.png"}));
}

TEST(SaverCommandOptionsTest, ReadsEveryOptionOfAHeadlessRun) {
    std::string error;
    // A seed of 0 is a real value here, unlike a frame count of 0, which the table of mistakes
    // refuses. The depth is given in bits per pixel, so 4 becomes the format with 2^4 = 16
    // colours.
    std::optional<SaverOptions> saver =
        parse_saver_options({"fade", "--png", "out.png", "--frames", "30", "--every", "5", "--seed",
                             "0", "--size", "1024x768", "--depth", "4", "--desktop", "desk.png"},
                            error);
    ASSERT_TRUE(saver) << error;
    EXPECT_EQ(saver->module, "FADE.SAV");
    EXPECT_EQ(saver->png, std::filesystem::path("out.png"));
    EXPECT_EQ(saver->frames, 30u);
    // --seconds and --frames exclude each other, so the one not given must stay unset rather than
    // hold a default.
    EXPECT_FALSE(saver->seconds);
    EXPECT_EQ(saver->every, 5u);
    EXPECT_EQ(saver->seed, 0u);
    EXPECT_EQ(saver->width, 1024);
    EXPECT_EQ(saver->height, 768);
    EXPECT_EQ(saver->depth, platform::gdi::PixelFormat::Color16);
    EXPECT_EQ(saver->desktop, std::filesystem::path("desk.png"));
}

TEST(SaverCommandOptionsTest, ARecordingIsAHeadlessRunWithOrWithoutItsLastFrame) {
    std::string error;
    // --gif alone is enough to make the run headless: no --png is given, yet --seconds and --every
    // are accepted.
    std::optional<SaverOptions> saver = parse_saver_options(
        {"worms", "--gif", "w.gif", "--seconds", "10", "--every", "40", "--size", "320x200"},
        error);
    ASSERT_TRUE(saver) << error;
    EXPECT_EQ(saver->gif, std::filesystem::path("w.gif"));
    EXPECT_FALSE(saver->png);
    EXPECT_EQ(saver->seconds, 10u);
    EXPECT_EQ(saver->every, 40u);
    // The second parse replaces the whole result, so the checks after it see nothing of the first
    // list.
    saver = parse_saver_options({"worms", "--gif", "w.gif", "--png", "w.png"}, error);
    ASSERT_TRUE(saver) << error;
    EXPECT_EQ(saver->png, std::filesystem::path("w.png"));
}

TEST(SaverCommandOptionsTest, ReadsEveryOptionOfARunInTheWindow) {
    std::string error;
    std::optional<SaverOptions> saver =
        parse_saver_options({"worms", "--fullscreen", "--size", "320x200", "--screenshot", "w.png",
                             "--after", "2000", "--rate", "120"},
                            error);
    ASSERT_TRUE(saver) << error;
    EXPECT_EQ(saver->module, "WORMS.SAV");
    EXPECT_TRUE(saver->fullscreen);
    EXPECT_FALSE(saver->png);
    EXPECT_EQ(saver->screenshot.file, std::filesystem::path("w.png"));
    // --after is counted in milliseconds and passes through unscaled: 2000 is two seconds.
    EXPECT_EQ(saver->screenshot.delay_ms(), 2000u);
    EXPECT_EQ(saver->width, 320);
    EXPECT_EQ(saver->rate, 120u);
}

TEST(SaverCommandOptionsTest, DefaultsToTheBootScreenAndNamesModulesByTheirFile) {
    std::string error;
    // "Fade.sav" and the plain "fade" used above both become "FADE.SAV": the name is put in upper
    // case, and the extension is added only where it is missing.
    std::optional<SaverOptions> saver = parse_saver_options({"Fade.sav"}, error);
    ASSERT_TRUE(saver) << error;
    EXPECT_EQ(saver->module, "FADE.SAV");
    EXPECT_EQ(saver->width, 640);
    EXPECT_EQ(saver->height, 480);
    EXPECT_EQ(saver->depth, platform::gdi::PixelFormat::Color256);
    EXPECT_FALSE(saver->png);
    // An empty list is no mistake: it parses to an empty module name. Only options that need a
    // module, such as --png in the table below, turn a missing name into an error.
    EXPECT_TRUE(parse_saver_options({}, error)->module.empty());
}

TEST(SaverCommandOptionsTest, MistakesGiveOneClearLine) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Several rows sit just past a limit: 0 frames, a seed of -1, and a rate of 0 or 10001 where 1
    // to 10000 is allowed. "5000x10" is well formed but wider than 4096, while "640" lacks its
    // height; both get the same message. The --config rows show that the settings dialog counts
    // neither as a headless run nor as a run in the window, so it refuses the options of both.
    const Case cases[] = {
        {{"fade", "--png"}, "--png needs a value"},
        {{"fade", "--png", "o.png", "--seconds", "2", "--frames", "3"},
         "give --seconds or --frames, not both"},
        {{"fade", "--frames", "0"}, "--frames expects a whole number above 0 (got \"0\")"},
        {{"fade", "--seed", "-1"}, "--seed expects a whole number (got \"-1\")"},
        {{"fade", "--size", "640"}, "--size expects WIDTHxHEIGHT from 1x1 to 4096x4096"},
        {{"fade", "--size", "5000x10"}, "--size expects WIDTHxHEIGHT from 1x1 to 4096x4096"},
        {{"fade", "--depth", "16"}, "--depth expects 8, 4, 1 or 24 (got \"16\")"},
        {{"fade", "--blur"}, "unknown saver option --blur"},
        {{"fade", "flash"}, "saver expects one module name"},
        {{"--png", "o.png"}, "--png and --screenshot need a module name"},
        {{"--screenshot", "o.png"}, "--png and --screenshot need a module name"},
        {{"fade", "--frames", "30"}, "are for a headless run with --png"},
        {{"fade", "--seed", "3", "--config", "--png", "o.png"}, "are for a headless run"},
        {{"fade", "--png", "o.png", "--fullscreen"}, "--fullscreen is for a run in the window"},
        {{"fade", "--config", "--fullscreen"}, "--fullscreen is for a run in the window"},
        {{"fade", "--png", "o.png", "--rate", "50"}, "--rate is for a run in the window"},
        {{"fade", "--rate", "0"}, "--rate expects continue calls per second from 1 to"},
        {{"fade", "--rate", "10001"}, "--rate expects continue calls per second from 1 to 10000"},
        {{"fade", "--png", "o.png", "--screenshot", "s.png"}, "not both"},
        {{"fade", "--after", "10"}, "--after needs --screenshot"},
        {{"--gif", "o.gif"}, "--gif needs a module name"},
        {{"fade", "--config", "--gif", "o.gif"}, "--gif records a run, not the settings dialog"},
        {{"fade", "--gif", "o.gif", "--fullscreen"}, "--fullscreen is for a run in the window"},
        {{"fade", "--gif", "o.gif", "--screenshot", "s.png"}, "not both"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_saver_options(c.arguments, error)) << c.message;
        // Looks for a part of the message, because some rows give only the words that tell one
        // mistake from another.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace launcher
