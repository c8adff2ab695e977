// The text of a single-line edit control with its selection: an anchor where the selection
// started and the caret where it ends (equal when nothing is selected), and the most characters
// the user may enter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class EditBuffer {
  public:
    static constexpr size_t default_limit = 30000;

    const std::string& text() const { return text_; }
    size_t caret() const { return caret_; }
    size_t selection_start() const { return std::min(anchor_, caret_); }
    size_t selection_end() const { return std::max(anchor_, caret_); }
    bool has_selection() const { return anchor_ != caret_; }

    // Replaces everything; the caret goes to the start and nothing is selected.
    void set_text(std::string_view text);
    // Positions past the end mean the end; the caret goes to `caret`.
    void select(size_t anchor, size_t caret);
    // Moves the caret, extending the selection from the anchor or dropping it.
    void move_caret(size_t position, bool extend);
    // As much of `text` as the limit leaves room for replaces the selection; false when some
    // (or all) of it did not fit.
    bool replace_selection(std::string_view text);
    // The selection, or else the character before (or after) the caret; false when nothing went.
    bool erase_backward();
    bool erase_forward();

    void set_limit(size_t limit) { limit_ = limit; }

  private:
    std::string text_;
    size_t anchor_ = 0;
    size_t caret_ = 0;
    size_t limit_ = default_limit;
};

}  // namespace platform
