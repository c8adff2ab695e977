// Reads the statements of a resource script into a ResourceSet. Binary files named by a
// statement are read relative to the script's folder and recorded as dependencies.
#pragma once

#include <filesystem>
#include <vector>

#include "preprocessor.h"
#include "resource_set.h"

namespace rc {

class ScriptParser {
  public:
    ScriptParser(Preprocessor& in, std::filesystem::path script_dir, ResourceSet& out);

    void parse();
    const std::vector<std::filesystem::path>& binary_files() const { return binary_files_; }

  private:
    void parse_string_table();
    void parse_resource(const Token& first);
    ResourceId read_resource_name();
    ResourceId read_type(const Token& keyword);
    void parse_file_or_data(const ResourceId& type, const ResourceId& name,
                            const SourceLocation& where);
    void parse_bitmap(const ResourceId& name, const SourceLocation& where);
    void parse_icon(const ResourceId& name, const SourceLocation& where);
    void parse_cursor(const ResourceId& name, const SourceLocation& where);
    std::vector<std::byte> read_named_file(std::string& file_name);
    std::vector<std::byte> parse_inline_data();

    Preprocessor& in_;
    std::filesystem::path script_dir_;
    ResourceSet& out_;
    std::vector<std::filesystem::path> binary_files_;
};

}  // namespace rc
