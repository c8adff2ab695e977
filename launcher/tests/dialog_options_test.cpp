/*
 * Feeds argument lists to parse_dialog_options and checks the DialogOptions that come back, or the
 * error line when nothing does. No session or dialog is opened. The first three tests take one
 * kind of dialog each; the last runs a table of mistakes.
 */
#include <gtest/gtest.h>

#include "launcher/dialog_options.h"

namespace launcher {
namespace {

TEST(DialogOptionsTest, ATemplateIsNamedByItsModuleAndItsNameOrNumber) {
    std::string error;
    std::optional<DialogOptions> shown =
        parse_dialog_options({"VELLIB.DLL", "CHOOSEICON", "--png", "a.png"}, error);
    ASSERT_TRUE(shown) << error;
    EXPECT_EQ(shown->kind, DialogKind::Template);
    EXPECT_EQ(shown->module, "VELLIB.DLL");
    EXPECT_EQ(shown->name, "CHOOSEICON");
    // The path is made absolute while parsing, so the expected value is built from the same
    // current folder.
    EXPECT_EQ(shown->png, std::filesystem::absolute("a.png"));
    EXPECT_FALSE(shown->screenshot.file);
}

TEST(DialogOptionsTest, AMessageBoxTakesItsTextCaptionAndStyle) {
    std::string error;
    std::optional<DialogOptions> box = parse_dialog_options(
        {"--message-box", "Insert the disk.", "--caption", "Setup", "--style", "0x31"}, error);
    ASSERT_TRUE(box) << error;
    EXPECT_EQ(box->kind, DialogKind::MessageBox);
    EXPECT_EQ(box->text, "Insert the disk.");
    EXPECT_EQ(box->caption, "Setup");
    // Hexadecimal with 0x, decimal without: "0x31" is 49 here, and "20" below is twenty, not 32.
    EXPECT_EQ(box->style, 0x31u);
    std::optional<DialogOptions> plain = parse_dialog_options({"--message-box", "Hi"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->caption) << "the system's caption";
    EXPECT_EQ(plain->style, 0u);
    EXPECT_EQ(parse_dialog_options({"--message-box", "Hi", "--style", "20"}, error)->style, 20u);
}

TEST(DialogOptionsTest, TheOpenFileDialogTakesFileTypesWithOrWithoutDescriptions) {
    std::string error;
    std::optional<DialogOptions> open =
        parse_dialog_options({"--open-file", "Text files|*.txt;*.doc", "*.exe", "--screenshot",
                              "o.png", "--after", "250"},
                             error);
    ASSERT_TRUE(open) << error;
    EXPECT_EQ(open->kind, DialogKind::OpenFile);
    // The bar parts description from patterns; a type without one, such as *.exe, serves as both.
    EXPECT_EQ(open->file_types,
              (std::vector<FileType>{{"Text files", "*.txt;*.doc"}, {"*.exe", "*.exe"}}));
    // Unlike --png above, this path is expected as typed, not made absolute.
    EXPECT_EQ(open->screenshot.file, std::filesystem::path("o.png"));
    EXPECT_EQ(open->screenshot.delay_ms(), 250u);
    std::optional<DialogOptions> plain = parse_dialog_options({"--open-file"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_TRUE(plain->file_types.empty());
    // The default delay applies even though no screenshot was asked for.
    EXPECT_EQ(plain->screenshot.delay_ms(), default_screenshot_delay_ms);
}

TEST(DialogOptionsTest, MistakesGiveOneClearLine) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Each message is a part of the expected line, not necessarily the whole. 70000 is a
    // well-formed number but out of range, and the empty list's message would also match the
    // longer one above it.
    const Case cases[] = {
        {{"FADE.SAV"}, "dialog expects a module and a template name or number"},
        {{}, "dialog expects a module"},
        {{"FADE.SAV", "1", "--pgn", "a.png"}, "unknown dialog option --pgn"},
        {{"FADE.SAV", "1", "--png"}, "--png needs a value"},
        {{"--message-box"}, "--message-box expects one text"},
        {{"--message-box", "a", "b"}, "--message-box expects one text"},
        {{"--message-box", "a", "--style", "0xZ"}, "--style expects a number of MB_ flags"},
        {{"--message-box", "a", "--style", "70000"}, "--style expects a number of MB_ flags"},
        {{"FADE.SAV", "1", "--caption", "C"}, "--caption is for --message-box"},
        {{"--open-file", "--png", "a.png", "*.txt"}, "\"*.txt\" comes after the options"},
        {{"FADE.SAV", "1", "--after", "100"}, "--after needs --screenshot FILE.png"},
        {{"FADE.SAV", "1", "--screenshot", "a.png", "--after", "soon"},
         "--after expects a whole number of milliseconds"},
        {{"FADE.SAV", "1", "--png", "a.png", "--screenshot", "b.png"}, "not both"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that a message left by an earlier one cannot match.
        std::string error;
        EXPECT_FALSE(parse_dialog_options(c.arguments, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace launcher
