/*
 * Turns the tokens of one DIALOG statement into a DialogTemplate by recursive descent. The frame
 * comes first, then the option statements, then the controls, each read according to the form that
 * its keyword has in the control table. Syntax errors are thrown as CompileError at the token
 * concerned, so no partly filled template is returned. The style is settled only after all options
 * are read, because it depends on whether a caption and a font were given.
 */
#include "dialog_parser.h"

#include "control_kinds.h"
#include "expression.h"
#include "kernel/resources/resource_key.h"
#include "parse_helpers.h"
#include "string_literal.h"

namespace rc {

namespace {

constexpr uint32_t default_dialog_style = 0x80880000;  // WS_POPUP | WS_BORDER | WS_SYSMENU
constexpr uint32_t caption_style = 0x00C00000;         // WS_CAPTION
constexpr uint32_t set_font_style = 0x00000040;        // DS_SETFONT

// Template strings end at a NUL, so one inside the text would cut it short.
std::string template_text(std::string text, const SourceLocation& where) {
    if (text.find('\0') != std::string::npos) {
        throw CompileError(where, "dialog texts cannot contain a NUL character");
    }
    return text;
}

// Reads text as a string, a bare name or a number. A bare name is kept as text only if it is not a
// standard constant; a constant's name starts an expression and gives a number. The location is
// copied before next() moves past the token.
std::variant<uint16_t, std::string> read_control_text(Preprocessor& in) {
    const Token& token = in.peek();
    const SourceLocation where = token.where;
    if (token.kind == TokenKind::String) {
        return template_text(unescape_string(in.next()), where);
    }
    if (token.kind == TokenKind::Identifier && !starts_expression(token)) {
        return in.next().text;
    }
    return read_id(in, "control text or number");
}

// A class may be quoted or bare. A predefined name becomes its byte, so "button" in either
// spelling gives 0x80, and other names stay text.
std::variant<uint8_t, std::string> read_control_class(Preprocessor& in) {
    const Token token = in.next();
    if (token.kind != TokenKind::String && token.kind != TokenKind::Identifier) {
        throw CompileError(token.where, "window class expected, found " + describe(token));
    }
    const std::string name = token.kind == TokenKind::String
                                 ? template_text(unescape_string(token), token.where)
                                 : token.text;
    if (auto predefined = predefined_class(name)) {
        return *predefined;
    }
    return name;
}

// With size_optional, no comma after y ends the rectangle and leaves cx and cy as they were, which
// is 0 for a new control. If there is a comma, accept_punctuator has already consumed it, so only
// the other case has to expect one below.
void read_rectangle(Preprocessor& in, DialogControl& control, bool size_optional) {
    control.x = read_coordinate(in, "x");
    expect_punctuator(in, ',', "x");
    control.y = read_coordinate(in, "y");
    if (size_optional && !accept_punctuator(in, ',')) {
        return;
    }
    if (!size_optional) {
        expect_punctuator(in, ',', "y");
    }
    control.cx = read_coordinate(in, "width");
    expect_punctuator(in, ',', "width");
    control.cy = read_coordinate(in, "height");
}

// Reads everything after the keyword. The generic form has its class and style before the
// rectangle, while the other forms end with an optional style.
DialogControl parse_control(Preprocessor& in, const ControlKind& kind) {
    DialogControl control;
    control.window_class = kind.window_class;
    if (kind.form != ControlForm::NoText) {
        control.text = read_control_text(in);
        expect_punctuator(in, ',', "the control's text");
    } else {
        // The variant would otherwise hold the number 0 and be encoded as an ordinal instead of an
        // empty string.
        control.text = std::string();
    }
    control.id = read_id(in, "control id");
    expect_punctuator(in, ',', "the control id");
    if (kind.form == ControlForm::Generic) {
        control.window_class = read_control_class(in);
        expect_punctuator(in, ',', "the window class");
        control.style = evaluate_style(in, kind.default_style);
        expect_punctuator(in, ',', "the style");
        read_rectangle(in, control, false);
        return control;
    }
    // For an icon, a comma after y always introduces the size, so a style can follow only when the
    // size is written too.
    read_rectangle(in, control, kind.form == ControlForm::Icon);
    control.style = kind.default_style;
    if (accept_punctuator(in, ',')) {
        control.style = evaluate_style(in, kind.default_style);
    }
    return control;
}

void parse_controls(Preprocessor& in, DialogTemplate& dialog) {
    expect_begin(in, "dialog's controls");
    while (!is_end(in.peek())) {
        const Token keyword = in.next();
        const ControlKind* kind = find_control_kind(keyword);
        if (kind == nullptr) {
            throw CompileError(keyword.where,
                               "control statement expected, found " + describe(keyword));
        }
        // The template stores the count in one byte. Checking before the push lets the 255th
        // control in and stops at the 256th.
        if (dialog.controls.size() == max_dialog_controls) {
            throw CompileError(keyword.where, "a dialog can hold at most 255 controls");
        }
        dialog.controls.push_back(parse_control(in, *kind));
    }
    // Consumes the token that ended the loop, so the caller continues after the dialog.
    in.next();
}

// Names are put in upper case, whether bare or quoted; numbers and names of standard constants go
// through read_id.
ResourceId read_menu_name(Preprocessor& in) {
    const Token& token = in.peek();
    if (token.kind == TokenKind::Identifier && !starts_expression(token)) {
        return platform::to_ascii_upper(in.next().text);
    }
    if (token.kind == TokenKind::String) {
        return platform::to_ascii_upper(read_string(in, "menu name"));
    }
    return read_id(in, "menu name or number");
}

}  // namespace

DialogTemplate parse_dialog(Preprocessor& in) {
    DialogTemplate dialog;
    skip_memory_options(in);
    // Only the rectangle of this control is used, to share read_rectangle with the controls.
    DialogControl frame;
    read_rectangle(in, frame, false);
    dialog.x = frame.x;
    dialog.y = frame.y;
    dialog.cx = frame.cx;
    dialog.cy = frame.cy;
    std::optional<uint32_t> style;
    bool has_caption = false;
    // Options may come in any order, and a repeated one replaces the earlier value. The first
    // token that is no option ends the loop unread, leaving it for parse_controls.
    while (true) {
        const Token& option = in.peek();
        if (option.is_keyword("STYLE")) {
            in.next();
            // Starting from 0 means that a written STYLE inherits nothing from the default dialog
            // style.
            style = evaluate_style(in, 0);
        } else if (option.is_keyword("CAPTION")) {
            const SourceLocation where = in.next().where;
            dialog.caption = template_text(read_string(in, "caption"), where);
            has_caption = true;
        } else if (option.is_keyword("CLASS")) {
            const SourceLocation where = in.next().where;
            dialog.window_class = template_text(read_string(in, "dialog class"), where);
        } else if (option.is_keyword("FONT")) {
            const SourceLocation where = in.next().where;
            DialogFont font;
            font.point_size = read_id(in, "point size");
            expect_punctuator(in, ',', "the point size");
            font.face = template_text(read_string(in, "font name"), where);
            dialog.font = font;
        } else if (option.is_keyword("MENU")) {
            in.next();
            dialog.menu = read_menu_name(in);
        } else {
            break;
        }
    }
    // An explicit STYLE is taken as written; a caption on the default style gets its title bar.
    dialog.style = style.value_or(default_dialog_style | (has_caption ? caption_style : 0));
    // The flag must agree with the presence of the font, since encode_dialog writes the font
    // fields only when there is one. A caption and a font without STYLE give 0x80880000 |
    // 0x00C00000 | 0x40 = 0x80C80040; a DS_SETFONT written without FONT is cleared.
    dialog.style = dialog.font ? dialog.style | set_font_style : dialog.style & ~set_font_style;
    parse_controls(in, dialog);
    return dialog;
}

}  // namespace rc
