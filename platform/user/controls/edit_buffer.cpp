/*
 * Edits one string under a selection held as two offsets that stay within the text. Both erase
 * methods widen an empty selection by one character and then replace it with nothing.
 */
#include "user/controls/edit_buffer.h"

#include <algorithm>

namespace platform {

void EditBuffer::set_text(std::string_view text) {
    text_ = text;
    anchor_ = caret_ = 0;
}

void EditBuffer::select(size_t anchor, size_t caret) {
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
}

void EditBuffer::move_caret(size_t position, bool extend) {
    caret_ = std::min(position, text_.size());
    if (!extend) {
        anchor_ = caret_;
    }
}

bool EditBuffer::replace_selection(std::string_view text) {
    size_t start = selection_start();
    // What stays outside the selection. With a limit of 10, 9 characters and 2 of them selected,
    // kept is 7 and room is 3, so a 5-character text is cut to 3.
    size_t kept = text_.size() - (selection_end() - start);
    // set_text ignores the limit, so kept can exceed it; the test stops the unsigned subtraction
    // from wrapping.
    size_t room = kept < limit_ ? limit_ - kept : 0;
    std::string_view fitting = text.substr(0, std::min(room, text.size()));
    text_.replace(start, selection_end() - start, fitting);
    anchor_ = caret_ = start + fitting.size();
    return fitting.size() == text.size();
}

bool EditBuffer::erase_backward() {
    if (!has_selection()) {
        if (caret_ == 0) {
            return false;
        }
        anchor_ = caret_ - 1;
    }
    replace_selection({});
    return true;
}

bool EditBuffer::erase_forward() {
    if (!has_selection()) {
        if (caret_ == text_.size()) {
            return false;
        }
        anchor_ = caret_ + 1;
    }
    replace_selection({});
    return true;
}

}  // namespace platform
