/*
 * Holds a profile as lines with their own line ends, so a document that is not edited is given
 * back byte for byte. Nothing is indexed: lookups interpret the lines afresh, finding the
 * section's span first and then the entries in it. Edits replace, insert or erase whole lines and
 * leave the text of the others alone. Positions and text views taken before an edit must not be
 * used after it.
 */
#include "kernel/profile/profile_document.h"

#include "kernel/profile/ascii_case.h"
#include "kernel/profile/profile_syntax.h"

namespace platform {

ProfileDocument::ProfileDocument(std::string_view bytes) {
    while (!bytes.empty()) {
        size_t newline = bytes.find('\n');
        std::string_view line = bytes.substr(0, newline);
        Line stored;
        // A last line without a newline keeps an empty ending, which insert_line later looks for.
        if (newline == std::string_view::npos) {
            stored.text = line;
            bytes = {};
        } else {
            bool crlf = !line.empty() && line.back() == '\r';
            if (crlf) {
                line.remove_suffix(1);
            }
            stored.text = line;
            stored.ending = crlf ? "\r\n" : "\n";
            bytes.remove_prefix(newline + 1);
        }
        lines_.push_back(std::move(stored));
    }
}

std::string ProfileDocument::bytes() const {
    std::string result;
    for (const Line& line : lines_) {
        result += line.text;
        result += line.ending;
    }
    return result;
}

// The first of several equal keys wins. A missing section and a missing key both give nothing,
// while a key with no text after its "=" is still found.
std::optional<std::string_view> ProfileDocument::value(std::string_view section,
                                                       std::string_view key) const {
    std::optional<Span> span = find_section(section);
    if (!span) {
        return std::nullopt;
    }
    std::vector<size_t> entries = entries_of(*span, key);
    if (entries.empty()) {
        return std::nullopt;
    }
    return unquoted(interpret_line(lines_[entries.front()].text).value);
}

// A missing section gives nothing, but a section without entries gives an empty list. Names come
// in file order, repeated keys included.
std::optional<std::vector<std::string_view>> ProfileDocument::keys(std::string_view section) const {
    std::optional<Span> span = find_section(section);
    if (!span) {
        return std::nullopt;
    }
    std::vector<std::string_view> names;
    for (size_t i = span->header + 1; i < span->end; ++i) {
        LineMeaning meaning = interpret_line(lines_[i].text);
        if (meaning.kind == LineKind::Entry) {
            names.push_back(meaning.name);
        }
    }
    return names;
}

// Returns whether the document changed. Only the first of several equal keys is rewritten, the
// same one that value reads.
bool ProfileDocument::set_value(std::string_view section, std::string_view key,
                                std::string_view value) {
    std::string entry = std::string(trim_blanks(key)) + "=" + std::string(value);
    std::optional<Span> span = find_section(section);
    if (!span) {
        // Sets the new section off with a blank line, unless the document is empty or already ends
        // in one.
        if (!lines_.empty() && !trim_blanks(lines_.back().text).empty()) {
            insert_line(lines_.size(), "");
        }
        insert_line(lines_.size(), "[" + std::string(trim_blanks(section)) + "]");
        insert_line(lines_.size(), std::move(entry));
        return true;
    }
    std::vector<size_t> entries = entries_of(*span, key);
    if (entries.empty()) {
        insert_line(after_last_entry(*span), std::move(entry));
        return true;
    }
    std::string& text = lines_[entries.front()].text;
    // Everything up to the first "=" is kept, so the key retains its spelling and spacing: "Key =
    // old" set to "new" becomes "Key =new".
    std::string replaced = text.substr(0, text.find('=') + 1) + std::string(value);
    if (replaced == text) {
        return false;
    }
    text = std::move(replaced);
    return true;
}

// Removes every entry with the key; otherwise a later duplicate would become the value.
bool ProfileDocument::remove_key(std::string_view section, std::string_view key) {
    std::optional<Span> span = find_section(section);
    if (!span) {
        return false;
    }
    std::vector<size_t> entries = entries_of(*span, key);
    // Back to front, so the remaining positions stay right: with entries at 3 and 5, erasing 3
    // first would move the other to 4.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    return !entries.empty();
}

bool ProfileDocument::remove_section(std::string_view section) {
    bool removed = false;
    size_t from = 0;
    while (std::optional<Span> span = find_section(section, from)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(span->header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(span->end));
        // What followed the erased lines now starts at this position, so the search resumes here
        // and not after it; a section of the same name may come next.
        from = span->header;
        removed = true;
    }
    return removed;
}

// The span runs from the header up to, but not including, the next header of whatever name, or the
// end of the document. Trailing blank lines and comments belong to it and go when the section is
// removed.
std::optional<ProfileDocument::Span> ProfileDocument::find_section(std::string_view section,
                                                                   size_t from) const {
    std::string_view wanted = trim_blanks(section);
    for (size_t i = from; i < lines_.size(); ++i) {
        LineMeaning meaning = interpret_line(lines_[i].text);
        if (meaning.kind != LineKind::Section || !ascii_iequals(meaning.name, wanted)) {
            continue;
        }
        size_t end = i + 1;
        while (end < lines_.size() && interpret_line(lines_[end].text).kind != LineKind::Section) {
            ++end;
        }
        return Span{i, end};
    }
    return std::nullopt;
}

std::vector<size_t> ProfileDocument::entries_of(const Span& span, std::string_view key) const {
    std::string_view wanted = trim_blanks(key);
    std::vector<size_t> found;
    for (size_t i = span.header + 1; i < span.end; ++i) {
        LineMeaning meaning = interpret_line(lines_[i].text);
        if (meaning.kind == LineKind::Entry && ascii_iequals(meaning.name, wanted)) {
            found.push_back(i);
        }
    }
    return found;
}

// Places a new entry ahead of blank lines and comments that trail the section: with the header at
// 4, entries at 5 and 6 and a blank line at 7, the result is 7. Without entries it is the line
// after the header.
size_t ProfileDocument::after_last_entry(const Span& span) const {
    size_t after = span.header + 1;
    for (size_t i = span.header + 1; i < span.end; ++i) {
        if (interpret_line(lines_[i].text).kind == LineKind::Entry) {
            after = i + 1;
        }
    }
    return after;
}

// A line inserted after a last line that had no line end gives that line one, so the two stay
// separate lines.
void ProfileDocument::insert_line(size_t at, std::string text) {
    // Copied, because the view may point into lines_, which the insertion below rearranges.
    std::string ending(new_line_ending());
    if (at > 0 && lines_[at - 1].ending.empty()) {
        lines_[at - 1].ending = ending;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  Line{std::move(text), std::move(ending)});
}

// The first line decides for the whole document, so added lines match the file; without a line end
// to copy, the DOS one is used.
std::string_view ProfileDocument::new_line_ending() const {
    if (!lines_.empty() && !lines_.front().ending.empty()) {
        return lines_.front().ending;
    }
    return "\r\n";
}

}  // namespace platform
