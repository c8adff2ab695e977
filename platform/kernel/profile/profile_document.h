// A profile file in memory, line by line, so that an edit changes only the lines it must and
// every other byte (comments, blank lines, spacing, order, line ends) is written back as read.
//
// A section that appears more than once is seen at its first appearance only: reads, key lists
// and new keys all use it, as the platform's reader stops at the first matching header. Removing
// a section removes every appearance, so that its name is gone afterwards. Within a section the
// first entry of a key is the one that counts.
//
// New lines take the line end of the file's first line (CR LF for a file without one, as DOS
// files have).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfileDocument {
  public:
    ProfileDocument() = default;
    explicit ProfileDocument(std::string_view bytes);

    std::string bytes() const;

    // The value a program reads (see `unquoted`), or nothing when section or key is missing.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
    // The section's keys in file order, duplicates included, or nothing when it is missing.
    std::optional<std::vector<std::string_view>> keys(std::string_view section) const;

    // Each edit returns whether the document changed. The names and the value must be storable
    // (see profile_syntax.h).
    //
    // Replaces the first entry's value in place, keeping its key's spelling; a new key goes
    // after the section's last entry, a new section at the end of the file.
    bool set_value(std::string_view section, std::string_view key, std::string_view value);
    // Removes every entry of the key in the section.
    bool remove_key(std::string_view section, std::string_view key);
    bool remove_section(std::string_view section);

  private:
    struct Line {
        std::string text;
        std::string ending;  // "\r\n", "\n", or empty for a last line without one
    };
    struct Span {
        size_t header;  // the section's header line
        size_t end;     // one past its last line: the next header or the end of the file
    };

    std::optional<Span> find_section(std::string_view section, size_t from = 0) const;
    std::vector<size_t> entries_of(const Span& span, std::string_view key) const;
    size_t after_last_entry(const Span& span) const;
    void insert_line(size_t at, std::string text);
    std::string_view new_line_ending() const;

    std::vector<Line> lines_;
};

}  // namespace platform
