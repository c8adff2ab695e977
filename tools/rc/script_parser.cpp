/*
 * Reads a script token by token, one statement per turn of parse(), and hands the results to the
 * ResourceSet. A statement is either a string table or a resource given as name, type and content;
 * the type keyword picks the reader for the content. Dialogs, bitmaps, icons and cursors are
 * converted, while other types keep their file or inline data as plain bytes. Tokens come from a
 * shared one-way stream, so each reader must consume exactly its own part, closing token included,
 * before the next one starts.
 */
#include "script_parser.h"

#include <algorithm>
#include <array>

#include "bitmap_file.h"
#include "cursor_file.h"
#include "dialog_parser.h"
#include "expression.h"
#include "file_reading.h"
#include "icon_file.h"
#include "kernel/resources/resource_image_format.h"
#include "kernel/resources/resource_key.h"
#include "little_endian.h"
#include "parse_helpers.h"
#include "string_literal.h"

namespace rc {

namespace {

namespace type = platform::resource_type;

constexpr size_t max_name_length = platform::resource_image::max_name_length;

// Looked up where a type is expected. Without this list, such a word would pass as a type name of
// the script's own. STRINGTABLE gets here only when a name stands before it, as in 1 STRINGTABLE.
constexpr std::array<std::string_view, 8> unsupported_types = {
    "MENU",        "MENUEX", "ACCELERATORS", "DIALOGEX",
    "VERSIONINFO", "FONT",   "MESSAGETABLE", "STRINGTABLE"};

// Upper case makes names and types compare without regard to case in ResourceSet::add, so "a" and
// "A" of one type clash.
ResourceId checked_name(std::string name, const SourceLocation& where) {
    if (name.size() > max_name_length) {
        throw CompileError(where, "name '" + name + "' is longer than 255 characters");
    }
    return platform::to_ascii_upper(name);
}

}  // namespace

ScriptParser::ScriptParser(Preprocessor& in, std::filesystem::path script_dir, ResourceSet& out)
    : in_(in), script_dir_(std::move(script_dir)), out_(out) {}

void ScriptParser::parse() {
    while (in_.peek().kind != TokenKind::End) {
        if (in_.peek().is_keyword("STRINGTABLE")) {
            in_.next();
            parse_string_table();
        } else {
            parse_resource(in_.peek());
        }
    }
}

void ScriptParser::parse_string_table() {
    skip_memory_options(in_);
    expect_begin(in_, "string table");
    while (!is_end(in_.peek())) {
        // Copied before the id is consumed, so that errors about the entry point at the line of
        // its id.
        const SourceLocation where = in_.peek().where;
        const uint16_t id = read_id(in_, "string id");
        // The comma is optional: 1, "one" and 1 "one" give the same entry.
        accept_punctuator(in_, ',');
        out_.add_string(id, read_string(in_, "string"), where);
    }
    in_.next();
}

ResourceId ScriptParser::read_resource_name() {
    const Token& token = in_.peek();
    const SourceLocation where = token.where;
    // An identifier that can begin an expression is left for read_id below, so a name standing for
    // a number yields that number and not a text name.
    if (token.kind == TokenKind::Identifier && !starts_expression(token)) {
        return checked_name(in_.next().text, where);
    }
    if (token.kind == TokenKind::String) {
        return checked_name(read_string(in_, "resource name"), where);
    }
    const uint16_t number = read_id(in_, "resource name or number");
    if (number == 0) {
        throw CompileError(where, "resource number 0 is not allowed; numbers start at 1");
    }
    return number;
}

ResourceId ScriptParser::read_type(const Token& keyword) {
    // A numeric type is stored as it is given and never reaches the converting readers, which are
    // chosen by keyword alone.
    if (keyword.kind == TokenKind::Number) {
        if (keyword.value == 0 || keyword.value > UINT16_MAX) {
            throw CompileError(keyword.where, "resource type number must be 1 to 65535");
        }
        return static_cast<uint16_t>(keyword.value);
    }
    if (keyword.kind != TokenKind::Identifier) {
        throw CompileError(keyword.where, "resource type expected, found " + describe(keyword));
    }
    for (std::string_view unsupported : unsupported_types) {
        if (keyword.is_keyword(unsupported)) {
            throw CompileError(keyword.where, platform::to_ascii_upper(keyword.text) +
                                                  " resources are not supported by velora_rc");
        }
    }
    // Must come before the fallback below, which would make a text type called "RCDATA" instead of
    // the predefined number.
    if (keyword.is_keyword("RCDATA")) {
        return type::rcdata;
    }
    return checked_name(keyword.text, keyword.where);
}

void ScriptParser::parse_resource(const Token& first) {
    // Both the location and the keyword are copies, because reading on moves the stream past the
    // tokens they come from.
    const SourceLocation where = first.where;
    const ResourceId name = read_resource_name();
    const Token keyword = in_.next();
    if (keyword.is_keyword("DIALOG")) {
        out_.add({type::dialog, name, encode_dialog(parse_dialog(in_)), where});
    } else if (keyword.is_keyword("BITMAP")) {
        parse_bitmap(name, where);
    } else if (keyword.is_keyword("ICON")) {
        parse_icon(name, where);
    } else if (keyword.is_keyword("CURSOR")) {
        parse_cursor(name, where);
    } else {
        parse_file_or_data(read_type(keyword), name, where);
    }
}

// Returns the file's bytes and sets file_name to the name with forward slashes, which the callers
// use in their messages. The path is recorded only after a successful read, and a file named by
// two statements is recorded twice.
std::vector<std::byte> ScriptParser::read_named_file(std::string& file_name) {
    skip_memory_options(in_);
    const Token token = in_.next();
    if (token.kind != TokenKind::String) {
        throw CompileError(token.where,
                           "file name expected as a quoted string, found " + describe(token));
    }
    // File names are taken as written, with DOS separators accepted.
    file_name = token.text;
    std::ranges::replace(file_name, '\\', '/');
    // An absolute file name replaces the script's folder here, as operator/ of
    // std::filesystem::path does.
    const auto path = script_dir_ / file_name;
    auto bytes = read_binary_file(path);
    if (!bytes) {
        throw CompileError(token.where, "cannot read file '" + path.string() + "'");
    }
    binary_files_.push_back(path);
    return std::move(*bytes);
}

void ScriptParser::parse_bitmap(const ResourceId& name, const SourceLocation& where) {
    std::string file_name;
    const auto file = read_named_file(file_name);
    out_.add({type::bitmap, name, bitmap_resource_from_file(file, where, file_name), where});
}

void ScriptParser::parse_icon(const ResourceId& name, const SourceLocation& where) {
    std::string file_name;
    const auto file = read_named_file(file_name);
    // The group directory is built with the first free ordinal before any is reserved. The loop
    // must then add the images in the same order: if 4 is free and there are three images, they
    // become 4, 5 and 6, and the next icon starts at 7.
    IconResources icon = icon_resources_from_file(file, out_.next_icon_ordinal(), where, file_name);
    out_.add({type::group_icon, name, std::move(icon.group_directory), where});
    for (auto& image : icon.images) {
        out_.add({type::icon, out_.next_icon_ordinal(), std::move(image), where});
        out_.reserve_icon_ordinals(1);
    }
}

void ScriptParser::parse_cursor(const ResourceId& name, const SourceLocation& where) {
    std::string file_name;
    const auto file = read_named_file(file_name);
    // Cursors count apart from icons. Both may use ordinal 1, because their images have different
    // types and so do not clash.
    CursorResources cursor =
        cursor_resources_from_file(file, out_.next_cursor_ordinal(), where, file_name);
    out_.add({type::group_cursor, name, std::move(cursor.group_directory), where});
    for (auto& image : cursor.images) {
        out_.add({type::cursor, out_.next_cursor_ordinal(), std::move(image), where});
        out_.reserve_cursor_ordinals(1);
    }
}

void ScriptParser::parse_file_or_data(const ResourceId& resource_type, const ResourceId& name,
                                      const SourceLocation& where) {
    // Options have to go first, since the token after them decides between a file and inline data.
    skip_memory_options(in_);
    if (in_.peek().kind == TokenKind::String) {
        std::string file_name;
        out_.add({resource_type, name, read_named_file(file_name), where});
        return;
    }
    out_.add({resource_type, name, parse_inline_data(), where});
}

std::vector<std::byte> ScriptParser::parse_inline_data() {
    expect_begin(in_, "resource data");
    ByteWriter data;
    while (!is_end(in_.peek())) {
        const Token& item = in_.peek();
        if (item.kind == TokenKind::String) {
            data.chars(unescape_string(in_.next()));
        } else {
            // The location and the suffix are taken now because evaluate_number consumes the token
            // that item refers to.
            const SourceLocation where = item.where;
            const bool long_value = item.long_suffix;
            // Reading the low 32 bits as signed lets 16 bits hold either -32768 to -1 or 0 to
            // 65535: 0xFFFFFFFF counts as -1 and is stored as 0xFFFF, while 70000 is refused
            // unless it carries the L suffix.
            const auto value = static_cast<int64_t>(static_cast<int32_t>(evaluate_number(in_)));
            if (long_value) {
                data.u32(static_cast<uint32_t>(value));
            } else if (value < INT16_MIN || value > UINT16_MAX) {
                throw CompileError(where,
                                   "number does not fit in 16 bits; write it with an L "
                                   "suffix to store 32 bits");
            } else {
                data.u16(static_cast<uint16_t>(value));
            }
        }
        // The end is tested again after the comma, so a comma after the last item is accepted.
        if (!is_end(in_.peek())) {
            expect_punctuator(in_, ',', "a data item");
        }
    }
    in_.next();
    return data.take();
}

}  // namespace rc
