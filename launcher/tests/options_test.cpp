/*
 * Feeds argument lists to parse_options and checks either the Options it returns or the error text
 * it leaves. The successful cases pin down where the launcher's own options stop and a command's
 * arguments begin, and which spellings are normalised. The failing cases share one table, in which
 * each row names a part of the message it must produce. Nothing is run: the tests look only at the
 * parsed result.
 */
#include <gtest/gtest.h>

#include "launcher/options.h"

namespace launcher {
namespace {

std::optional<Options> parse(std::vector<std::string> arguments, std::string& error) {
    return parse_options(arguments, error);
}

TEST(LauncherOptionsTest, ExecTakesTheProgramAndItsTailVerbatim) {
    std::string error;
    // The space at the end of "4660 " is the point of this input: a parser that trimmed or split
    // the tail would still pass with "4660".
    std::optional<Options> options = parse({"exec", "TOCRLF.EXE", "4660 "}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->action, Action::Exec);
    EXPECT_EQ(options->program, "TOCRLF.EXE");
    EXPECT_EQ(options->tail, "4660 ");
}

TEST(LauncherOptionsTest, DialogTakesTheArgumentsAfterIt) {
    std::string error;
    std::optional<Options> shown = parse({"--headless", "dialog", "FADE.SAV", "1"}, error);
    ASSERT_TRUE(shown) << error;
    EXPECT_EQ(shown->action, Action::Dialog);
    EXPECT_TRUE(shown->headless);
    EXPECT_EQ(shown->arguments, (std::vector<std::string>{"FADE.SAV", "1"}));
}

TEST(LauncherOptionsTest, DrivesMapLettersToDirectories) {
    std::string error;
    std::string here = std::filesystem::current_path().string();
    // The lower-case d must come back as 'D'. The current directory serves as the root because a
    // drive's folder has to exist, as the "/no/such/folder" row below shows.
    std::optional<Options> options = parse({"--drive", "d=" + here, "exec", "X.EXE"}, error);
    ASSERT_TRUE(options) << error;
    ASSERT_EQ(options->drives.size(), 1u);
    EXPECT_EQ(options->drives[0].letter, 'D');
    EXPECT_EQ(options->drives[0].host_root, std::filesystem::path(here));
}

TEST(LauncherOptionsTest, MistakesGiveOneClearLine) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message_part;
    };
    // Each row is meant to fail for one reason. "W=/" names a directory that exists, so only the
    // letter can be at fault. The name of 5000 characters is longer than file systems accept, so
    // looking it up fails with the system's own error, which has to be reported instead of
    // escaping as an exception.
    const Case cases[] = {
        {{"--drive"}, "--drive needs a value"},
        {{"--drive", "D"}, "LETTER=DIRECTORY"},
        {{"--drive", "D=/no/such/folder"}, "is not a directory"},
        {{"--drive", "W=/"}, "reserved"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"frob"}, "unknown command frob"},
        {{"exec"}, "exec expects a program name"},
        {{"--windows-dir"}, "--windows-dir needs a value"},
        {{"--windows-dir", ""}, "--windows-dir needs a folder"},
        {{"--package-dir", ""}, "--package-dir needs a folder"},
        {{"--drive", "D=/" + std::string(5000, 'x')}, "File name too long"},
        {{"help", "a", "b"}, "help expects at most one command name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.arguments, error)) << c.message_part;
        EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
        // The message must stay on one line even where it quotes the user's argument or a system
        // error.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(LauncherOptionsTest, HeadlessIsAskedForBeforeTheCommand) {
    std::string error;
    EXPECT_FALSE(parse({"exec", "X.EXE"}, error)->headless);
    EXPECT_TRUE(parse({"--headless", "exec", "X.EXE"}, error)->headless);
}

TEST(LauncherOptionsTest, NoCommandOpensTheCommandWindow) {
    std::string error;
    EXPECT_EQ(parse({}, error)->action, Action::CommandWindow);
    // A lone "exec" is an error for want of a program, so this succeeds only if --version settles
    // the action before the command is looked at.
    EXPECT_EQ(parse({"--version", "exec"}, error)->action, Action::Version);
    EXPECT_EQ(parse({"--help", "tocrlf"}, error)->action, Action::Help);
}

TEST(LauncherOptionsTest, APackageCommandTakesEveryTokenAfterItAsItsOwn) {
    std::string error;
    // The command name is lowered to "gothic" while its arguments keep their case. Here --help
    // follows "-60" and so belongs to the command; directly after the command name it would ask
    // for the launcher's help, as in the table of help requests below.
    std::optional<Options> options = parse({"GOTHIC", "-60", "--help", "Hello"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->action, Action::Command);
    EXPECT_EQ(options->program, "gothic");
    EXPECT_EQ(options->arguments, (std::vector<std::string>{"-60", "--help", "Hello"}));
}

}  // namespace
}  // namespace launcher

namespace launcher {
namespace {

TEST(LauncherOptionsTest, HelpIsAskedForInEveryUsualWay) {
    struct Case {
        std::vector<std::string> arguments;
        const char* topic;
    };
    // The topic is the command's name in lower case, or empty for general help. "saver fade -h"
    // shows that saver, unlike a package command, still answers to -h after an argument of its
    // own, and that the topic is then "saver", not "fade".
    const Case cases[] = {
        {{"--help"}, ""},
        {{"-h"}, ""},
        {{"help"}, ""},
        {{"help", "gothic"}, "gothic"},
        {{"GOTHIC", "--help"}, "gothic"},
        {{"samefile", "-h"}, "samefile"},
        {{"saver", "--help"}, "saver"},
        {{"saver", "fade", "-h"}, "saver"},
        {{"dialog", "-h"}, "dialog"},
        {{"exec", "--help"}, "exec"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<Options> options = parse_options(c.arguments, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->action, Action::Help) << c.arguments.front();
        EXPECT_EQ(options->program, c.topic) << c.arguments.front();
    }
}

TEST(LauncherOptionsTest, CommandArgumentsPassAsTyped) {
    std::string error;
    // "-#" begins with a dash but stands after the command, so it must not be refused as an
    // unknown launcher option.
    std::optional<Options> options = parse_options({"bigtext", "-#", "1/2"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->action, Action::Command);
    EXPECT_EQ(options->arguments, (std::vector<std::string>{"-#", "1/2"}));
}

}  // namespace
}  // namespace launcher
