// Turns a script into the token stream the parser reads: follows #include, records #define'd
// names and replaces them where they are used, and drops what #ifdef/#ifndef leave out. Headers
// (.h files) contribute only their directives; their C declarations are passed over, so a header
// shared with the program's code can be included as it is.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lexer.h"

namespace rc {

class Preprocessor {
  public:
    Preprocessor(const std::filesystem::path& script,
                 std::vector<std::filesystem::path> include_dirs);

    Token next();
    const Token& peek();

    // Every script and header read so far, in the order they were opened.
    const std::vector<std::filesystem::path>& sources() const { return sources_; }

  private:
    struct Frame {
        Lexer lexer;
        std::filesystem::path path;
        bool declarations_ignored;
        size_t conditionals_at_entry;
    };
    struct Conditional {
        bool taking;
        bool parent_taking;
        bool seen_else;
        SourceLocation where;
    };
    struct Macro {
        std::vector<Token> body;
        bool takes_arguments;
    };

    Token next_expanded();
    Token next_from_files();
    bool taking() const;
    void open(const std::filesystem::path& path, const SourceLocation* included_from);
    void close_frame();
    void handle_directive(const Token& directive);
    void handle_conditional(const Token& directive);
    void include(const Token& directive);
    void define(const Token& directive);
    std::string directive_name_argument(const Token& directive) const;
    std::filesystem::path find_include(const std::string& name, const SourceLocation& where) const;
    void expand(const Token& use, std::vector<std::string>& active, std::vector<Token>& out) const;

    std::filesystem::path script_dir_;
    std::vector<std::filesystem::path> include_dirs_;
    std::vector<Frame> frames_;
    std::vector<Conditional> conditionals_;
    std::map<std::string, Macro> macros_;
    std::vector<std::filesystem::path> sources_;
    std::vector<std::filesystem::path> once_only_;
    std::vector<Token> pending_;  // expansion waiting to be read, last token first
    std::optional<Token> lookahead_;
    SourceLocation end_of_input_;  // the last line of the script, where a missing END is reported
};

}  // namespace rc
