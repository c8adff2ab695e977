/*
 * Turns the words after `dialog` into a DialogOptions in two passes over one index. take_subject()
 * fixes the kind from the leading words; apply_option() then reads pairs of option and value, some
 * of them allowed for one kind only, so the subject must come first. Parsing stops at the first
 * mistake, with its text in `error`.
 */
#include "launcher/dialog_options.h"

#include "launcher/option_values.h"

namespace launcher {

namespace {

// Decimal, or hexadecimal after "0x".
std::optional<uint32_t> style_number(const std::string& text) {
    // The prefix is cut off before the digits are read in base 16, so "0x31" is 49 while "31" is
    // thirty-one.
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return whole_number(std::string_view(text).substr(2), 16);
    }
    return whole_number(text);
}

// "Text files|*.txt;*.doc", or the patterns alone, which then describe themselves.
FileType file_type(const std::string& text) {
    // Splits at the first bar only; later bars stay in the patterns.
    size_t bar = text.find('|');
    if (bar == std::string::npos) {
        return {text, text};
    }
    return {text.substr(0, bar), text.substr(bar + 1)};
}

// --png, --screenshot, --after and the message box's --caption and --style, at arguments[i]
// (moved past the value). False with `error` set on a mistake, or when it is none of them.
bool apply_option(const std::vector<std::string>& arguments, size_t& i, DialogOptions& options,
                  std::string& error) {
    const std::string& option = arguments[i];
    if (!option.starts_with("-")) {
        error = "\"" + option + "\" comes after the options; name what to show first";
        return false;
    }
    const bool for_box = option == "--caption" || option == "--style";
    if (option != "--png" && !for_box && !is_screenshot_option(option)) {
        error = "unknown dialog option " + option + " (see velora --help)";
        return false;
    }
    // Relies on take_subject() having set the kind already.
    if (for_box && options.kind != DialogKind::MessageBox) {
        error = option + " is for --message-box";
        return false;
    }
    if (i + 1 >= arguments.size()) {
        error = option + " needs a value";
        return false;
    }
    const std::string& value = arguments[++i];
    if (option == "--png") {
        // Made absolute here, so a later change of the current directory doesn't move the output.
        options.png = std::filesystem::absolute(value);
    } else if (option == "--caption") {
        options.caption = value;
    } else if (option == "--style") {
        std::optional<uint32_t> style = style_number(value);
        // The style must fit in 16 bits: 0x31 passes, while 0x10000 is refused just like text that
        // is no number.
        if (!style || *style > 0xFFFF) {
            error = "--style expects a number of MB_ flags, e.g. 0x31 (got \"" + value + "\")";
            return false;
        }
        options.style = *style;
    } else {
        return apply_screenshot_option(option, value, options.screenshot, error);
    }
    return true;
}

// What to show, from the words before the options; false with `error` set when they do not fit.
bool take_subject(const std::vector<std::string>& words, DialogOptions& options,
                  std::string& error) {
    // The open-file subject may stand alone, while the message box and the template each need
    // exactly two words in total.
    if (!words.empty() && words[0] == "--open-file") {
        options.kind = DialogKind::OpenFile;
        for (size_t i = 1; i < words.size(); ++i) {
            options.file_types.push_back(file_type(words[i]));
        }
        return true;
    }
    if (!words.empty() && words[0] == "--message-box") {
        options.kind = DialogKind::MessageBox;
        if (words.size() != 2) {
            error = "--message-box expects one text (quote it when it has blanks)";
            return false;
        }
        options.text = words[1];
        return true;
    }
    if (words.size() != 2) {
        error =
            "dialog expects a module and a template name or number, --message-box TEXT or "
            "--open-file";
        return false;
    }
    options.module = words[0];
    options.name = words[1];
    return true;
}

// The two subject switches count only as the very first word; after that, a word starting with
// "--" ends the subject. A message text beginning with "--" is therefore not taken as the text.
bool is_subject_word(const std::string& word, bool first) {
    return !word.starts_with("--") || (first && (word == "--open-file" || word == "--message-box"));
}

}  // namespace

std::optional<DialogOptions> parse_dialog_options(const std::vector<std::string>& arguments,
                                                  std::string& error) {
    DialogOptions options;
    // For `--message-box Hi --style 0x31` the first loop stops at i = 2 with two words;
    // apply_option() moves i to 3, the value, and the second loop's own step to 4 ends it.
    size_t i = 0;
    std::vector<std::string> words;
    for (; i < arguments.size() && is_subject_word(arguments[i], i == 0); ++i) {
        words.push_back(arguments[i]);
    }
    if (!take_subject(words, options, error)) {
        return std::nullopt;
    }
    for (; i < arguments.size(); ++i) {
        if (!apply_option(arguments, i, options, error)) {
            return std::nullopt;
        }
    }
    if (!check_screenshot_request(options.screenshot, options.png.has_value(), error)) {
        return std::nullopt;
    }
    return options;
}

}  // namespace launcher
