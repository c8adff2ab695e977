/*
 * Splits a string into measured lines in three steps. The prefixes are stripped from the whole
 * text first, so every later index refers to the stripped text and not to the caller's string. The
 * text is then cut at line feeds, and each piece goes either whole or word by word to a
 * LineBuilder, which measures it and passes on the underline mark.
 */
#include "gdi/text/text_layout.h"

namespace platform::gdi {

namespace {

struct Marked {
    std::string text;
    std::optional<size_t> underlined;  // index into text
};

// The last single '&' wins: "&Open && E&xit" becomes "Open & Exit" with index 8, the x. An '&' at
// the very end has nothing to mark and stays as text.
Marked strip_prefixes(std::string_view text, bool prefixes) {
    Marked marked;
    for (size_t i = 0; i < text.size(); ++i) {
        if (prefixes && text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&') {
                marked.underlined = marked.text.size();
            }
        }
        marked.text += text[i];
    }
    return marked;
}

// Holds references to the marked text and the font, so both must outlive it.
class LineBuilder {
  public:
    LineBuilder(const Marked& marked, const BitmapFont& font) : marked_(marked), font_(font) {}

    void add(size_t begin, size_t end) {
        TextLine line;
        line.text = marked_.text.substr(begin, end - begin);
        line.width = font_.width_of(line.text);
        // The mark becomes relative to the line; a mark outside [begin, end) belongs to another
        // line or to dropped characters.
        if (marked_.underlined && *marked_.underlined >= begin && *marked_.underlined < end) {
            line.underlined_char = *marked_.underlined - begin;
        }
        lines_.push_back(std::move(line));
    }
    int width(size_t begin, size_t end) const {
        return font_.width_of(std::string_view(marked_.text).substr(begin, end - begin));
    }
    std::vector<TextLine> take() { return std::move(lines_); }

  private:
    const Marked& marked_;
    const BitmapFont& font_;
    std::vector<TextLine> lines_;
};

// Words go on the line while they fit; the spaces where a line breaks are dropped.
void break_words(LineBuilder& lines, std::string_view text, size_t begin, size_t end,
                 int max_width) {
    size_t line_begin = begin;
    size_t line_end = begin;  // after the last word that fits
    size_t at = begin;
    while (at < end) {
        size_t word_begin = at;
        while (word_begin < end && text[word_begin] == ' ') {
            ++word_begin;
        }
        size_t word_end = word_begin;
        while (word_end < end && text[word_end] != ' ') {
            ++word_end;
        }
        if (word_begin == word_end) {
            break;
        }
        // A line's first word is taken even when it is too wide, so no empty line comes before it.
        // With 8-pixel characters and a limit of 60, "one two three" gives "one two" (56) and
        // "three", as all of it needs 104.
        if (line_end > line_begin && lines.width(line_begin, word_end) > max_width) {
            lines.add(line_begin, line_end);
            line_begin = word_begin;
        }
        line_end = word_end;
        at = word_end;
    }
    // Without a word the whole range is added, so a blank line still takes up a line.
    lines.add(line_begin, line_end == line_begin ? end : line_end);
}

}  // namespace

std::vector<TextLine> lay_out_text(std::string_view text, const BitmapFont& font,
                                   const LayoutRules& rules) {
    Marked marked = strip_prefixes(text, rules.prefixes);
    LineBuilder lines(marked, font);
    std::string_view plain = marked.text;
    if (rules.single_line) {
        lines.add(0, plain.size());
        return lines.take();
    }
    size_t begin = 0;
    while (true) {
        size_t newline = plain.find('\n', begin);
        size_t end = newline == std::string_view::npos ? plain.size() : newline;
        // The CR of a CR LF pair is dropped; end > begin keeps the test inside this line.
        size_t content_end = end > begin && plain[end - 1] == '\r' ? end - 1 : end;
        if (rules.word_break) {
            break_words(lines, plain, begin, content_end, rules.max_width);
        } else {
            lines.add(begin, content_end);
        }
        // Testing after the add gives empty text one line, and "a\n" a second, empty one.
        if (newline == std::string_view::npos) {
            break;
        }
        begin = newline + 1;
    }
    return lines.take();
}

}  // namespace platform::gdi
