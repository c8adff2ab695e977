/*
 * Delivers one token stream from a stack of open files. next() takes what peek() holds, which
 * comes from next_expanded() and, below it, next_from_files(). Directives are carried out as the
 * files are read, so a macro affects only tokens read after its definition. frames_ and
 * conditionals_ work together: each frame records how many conditionals were open when it began,
 * which confines every #ifdef to its own file. Macros and once-only paths are shared by all files.
 */
#include "preprocessor.h"

#include <algorithm>
#include <cctype>

#include "file_reading.h"
#include "kernel/resources/resource_key.h"

namespace rc {

namespace {

// Counts the script itself as well as its includes, and stops a file that keeps including itself.
constexpr size_t max_include_depth = 32;

bool is_header(const std::filesystem::path& path) {
    return platform::equals_ignoring_ascii_case(path.extension().string(), ".h");
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// Runs a fresh lexer over a directive's text, starting at the directive's line, so comments are
// dropped and errors point at the right place.
std::vector<Token> tokens_of(const std::string& text, const SourceLocation& where) {
    Lexer lexer(text, where.file, where.line);
    std::vector<Token> tokens;
    for (Token token = lexer.next(); token.kind != TokenKind::End; token = lexer.next()) {
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace

Preprocessor::Preprocessor(const std::filesystem::path& script,
                           std::vector<std::filesystem::path> include_dirs)
    : script_dir_(script.parent_path()), include_dirs_(std::move(include_dirs)) {
    // Headers written for both the compiler and C code test this to hide their declarations.
    macros_["RC_INVOKED"] = Macro{tokens_of("1", {script.string(), 0}), false};
    // There is no including line to blame for the script itself, so a failure to read it is
    // reported without a location.
    open(script, nullptr);
}

// The reference points into lookahead_ and lasts only until next() resets it; callers that need
// the token longer must copy it.
const Token& Preprocessor::peek() {
    if (!lookahead_) {
        lookahead_ = next_expanded();
    }
    return *lookahead_;
}

Token Preprocessor::next() {
    Token token = peek();
    lookahead_.reset();
    return token;
}

Token Preprocessor::next_expanded() {
    // Pending tokens are already fully expanded and go out without another macro lookup. This also
    // keeps a self-referring name from being expanded forever.
    if (!pending_.empty()) {
        Token token = std::move(pending_.back());
        pending_.pop_back();
        return token;
    }
    Token token = next_from_files();
    if (token.kind != TokenKind::Identifier || !macros_.contains(token.text)) {
        return token;
    }
    std::vector<std::string> active;
    std::vector<Token> expansion;
    expand(token, active, expansion);
    // A macro with an empty body vanishes, and the next token takes its place.
    if (expansion.empty()) {
        return next_expanded();
    }
    // Stored in reverse so that pop_back() hands them out in reading order.
    pending_.assign(expansion.rbegin(), expansion.rend());
    return next_expanded();
}

// Replaces a name recursively, with active holding the macros now being expanded. A name already
// in active is output as it stands: if A is "B 1" and B is "A", then A expands to "A 1".
void Preprocessor::expand(const Token& use, std::vector<std::string>& active,
                          std::vector<Token>& out) const {
    const auto macro = use.kind == TokenKind::Identifier ? macros_.find(use.text) : macros_.end();
    if (macro == macros_.end() || std::ranges::find(active, use.text) != active.end()) {
        out.push_back(use);
        return;
    }
    // Such macros may be defined, as shared headers do, and fail only when used.
    if (macro->second.takes_arguments) {
        throw CompileError(use.where, "'" + use.text +
                                          "' is a macro with arguments, which resource scripts "
                                          "cannot use");
    }
    active.push_back(use.text);
    for (Token token : macro->second.body) {
        // Tokens take the location of the use, so errors point there rather than at the #define.
        token.where = use.where;
        expand(token, active, out);
    }
    active.pop_back();
}

bool Preprocessor::taking() const {
    // Looking at the innermost conditional is enough, because its flag already includes the state
    // of those around it.
    return conditionals_.empty() || conditionals_.back().taking;
}

Token Preprocessor::next_from_files() {
    while (!frames_.empty()) {
        Frame& frame = frames_.back();
        // Set anew for each token, since the directive just handled may have switched taking() or
        // opened another file.
        frame.lexer.set_tolerant(frame.declarations_ignored || !taking());
        Token token = frame.lexer.next();
        if (token.kind == TokenKind::End) {
            // Included files close before the script does, so the location left at the end is the
            // script's.
            end_of_input_ = token.where;
            close_frame();
        } else if (token.kind == TokenKind::Directive) {
            // Directives are handled even in skipped text and in headers, as nesting must be
            // tracked there too. This may push a frame and invalidate the frame reference, so the
            // loop fetches it again.
            handle_directive(token);
        } else if (taking() && !frame.declarations_ignored) {
            return token;
        }
    }
    Token end;
    end.kind = TokenKind::End;
    end.where = end_of_input_;
    return end;
}

void Preprocessor::open(const std::filesystem::path& path, const SourceLocation* included_from) {
    // The depth can only be reached through an include, so included_from is not null here.
    if (frames_.size() >= max_include_depth) {
        throw CompileError(*included_from,
                           "includes nest too deeply (does a file include itself?)");
    }
    auto text = read_text_file(path);
    if (!text) {
        const std::string message = "cannot read '" + path.string() + "'";
        if (included_from) {
            throw CompileError(*included_from, message);
        }
        throw std::runtime_error(message);
    }
    // Recorded only after a successful read, so sources() lists no file that failed to open.
    sources_.push_back(path);
    frames_.push_back(
        Frame{Lexer(std::move(*text), path.string()), path, is_header(path), conditionals_.size()});
}

void Preprocessor::close_frame() {
    // A conditional opened in this file must be closed before the file ends and cannot run on into
    // the including one.
    if (conditionals_.size() > frames_.back().conditionals_at_entry) {
        throw CompileError(conditionals_.back().where, "#ifdef or #ifndef without #endif");
    }
    frames_.pop_back();
}

void Preprocessor::handle_directive(const Token& directive) {
    const std::string& name = directive.text;
    // Conditionals come before the taking() test; otherwise the #endif that ends a skipped section
    // would itself be skipped.
    if (name == "ifdef" || name == "ifndef" || name == "if" || name == "else" || name == "endif" ||
        name == "elif") {
        handle_conditional(directive);
        return;
    }
    if (!taking()) {
        return;
    }
    if (name == "include") {
        include(directive);
    } else if (name == "define") {
        define(directive);
    } else if (name == "undef") {
        macros_.erase(directive_name_argument(directive));
    } else if (name == "pragma") {
        if (trimmed(directive.rest) == "once") {
            once_only_.push_back(std::filesystem::weakly_canonical(frames_.back().path));
        }
    } else if (name == "error") {
        throw CompileError(directive.where, "#error " + trimmed(directive.rest));
    } else {
        throw CompileError(directive.where, "unknown directive #" + name);
    }
}

void Preprocessor::handle_conditional(const Token& directive) {
    const std::string& name = directive.text;
    if (name == "ifdef" || name == "ifndef" || name == "if") {
        const bool parent = taking();
        // An #if inside skipped text is accepted, because its condition need not be evaluated and
        // only its nesting counts.
        if (name == "if" && parent) {
            throw CompileError(directive.where, "#if is not supported; use #ifdef or #ifndef");
        }
        // In skipped text the name is not even parsed. The entry is still pushed, with taking
        // false, so that its #endif has something to remove.
        const bool defined = parent && macros_.contains(directive_name_argument(directive));
        const bool condition = name == "ifdef" ? defined : !defined;
        conditionals_.push_back({parent && condition, parent, false, directive.where});
        return;
    }
    // Conditionals at or below the entry count belong to the including file, so this file may not
    // close or flip them.
    if (conditionals_.size() <= frames_.back().conditionals_at_entry) {
        throw CompileError(directive.where, "#" + name + " without #ifdef or #ifndef");
    }
    Conditional& open_conditional = conditionals_.back();
    if (name == "endif") {
        conditionals_.pop_back();
    } else if (name == "elif") {
        // In skipped text an #elif changes nothing, since no branch there can be taken.
        if (open_conditional.parent_taking) {
            throw CompileError(directive.where, "#elif is not supported; use #else");
        }
    } else {
        if (open_conditional.seen_else) {
            throw CompileError(directive.where, "second #else for the same #ifdef");
        }
        open_conditional.seen_else = true;
        // Takes the branch the #ifdef left out, but only if the surrounding text is taken;
        // otherwise both branches stay skipped.
        open_conditional.taking = open_conditional.parent_taking && !open_conditional.taking;
    }
}

std::string Preprocessor::directive_name_argument(const Token& directive) const {
    const std::vector<Token> tokens = tokens_of(directive.rest, directive.where);
    // Exactly one identifier is allowed. A trailing comment does no harm, as the lexer has dropped
    // it.
    if (tokens.size() != 1 || tokens[0].kind != TokenKind::Identifier) {
        throw CompileError(directive.where, "#" + directive.text + " expects one name");
    }
    return tokens[0].text;
}

void Preprocessor::include(const Token& directive) {
    const std::string argument = trimmed(directive.rest);
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one.
    const bool quoted = argument.size() >= 2 && argument.front() == '"' && argument.back() == '"';
    const bool angled = argument.size() >= 2 && argument.front() == '<' && argument.back() == '>';
    if (!quoted && !angled) {
        throw CompileError(directive.where, "#include expects \"file\" or <file>");
    }
    const auto path = find_include(argument.substr(1, argument.size() - 2), directive.where);
    if (std::ranges::find(once_only_, std::filesystem::weakly_canonical(path)) !=
        once_only_.end()) {
        return;
    }
    open(path, &directive.where);
}

std::filesystem::path Preprocessor::find_include(const std::string& name,
                                                 const SourceLocation& where) const {
    // The first match wins, in this order: the folder of the including file, the script's folder,
    // then the include directories as given.
    std::vector<std::filesystem::path> folders = {frames_.back().path.parent_path(), script_dir_};
    folders.insert(folders.end(), include_dirs_.begin(), include_dirs_.end());
    for (const auto& folder : folders) {
        const auto candidate = folder / name;
        if (std::filesystem::is_regular_file(candidate)) {
            return candidate;
        }
    }
    throw CompileError(where, "cannot find include file '" + name + "'");
}

void Preprocessor::define(const Token& directive) {
    const std::string& rest = directive.rest;
    const auto name_start = rest.find_first_not_of(" \t");
    auto name_end = name_start;
    // If no name was found, name_end is npos and the loop does not run; the check below then
    // reports it.
    while (name_end < rest.size() &&
           (std::isalnum(static_cast<unsigned char>(rest[name_end])) || rest[name_end] == '_')) {
        ++name_end;
    }
    if (name_start == std::string::npos || name_end == name_start ||
        std::isdigit(static_cast<unsigned char>(rest[name_start]))) {
        throw CompileError(directive.where, "#define expects a name");
    }
    const std::string name = rest.substr(name_start, name_end - name_start);
    // Only a parenthesis touching the name makes a macro with arguments: "A(x)" does, while "A
    // (1)" defines A as the tokens "(1)".
    const bool takes_arguments = name_end < rest.size() && rest[name_end] == '(';
    std::string body = rest.substr(name_end);
    if (takes_arguments) {
        // The body is dropped because expand() refuses such macros, so it need not consist of
        // valid tokens.
        body.clear();
    }
    // A repeated #define silently replaces the earlier one.
    macros_[name] = Macro{tokens_of(body, directive.where), takes_arguments};
}

}  // namespace rc
