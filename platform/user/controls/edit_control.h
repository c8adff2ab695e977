// The "edit" class, single line: typing (WM_CHAR), Backspace, Delete, Home, End and the arrows
// (with Shift to select), selecting with the mouse, EM_SETSEL and friends, a length limit, and
// EN_CHANGE on every change of the text, typed or set. ES_UPPERCASE converts typed and set text
// alike; ES_OEMCONVERT leaves text as it is (the OEM and ANSI sets agree on what can be typed).
// With ES_AUTOHSCROLL the text scrolls to keep the caret in view; without it, typing stops where
// the text would leave the control. The caret is a line drawn at the insertion point while the
// control has the focus; the selection shows only then too, unless ES_NOHIDESEL.
#pragma once

#include "user/controls/control.h"
#include "user/controls/edit_buffer.h"

namespace platform {

class ControlCanvas;

class EditControl final : public Control {
  public:
    EditControl(HWND hwnd, const CREATESTRUCT& create);

  protected:
    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
    LRESULT dialog_code() const override {
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    }

  private:
    std::optional<LRESULT> on_edit_message(UINT message, WPARAM wparam, LPARAM lparam);
    std::optional<LRESULT> on_input(UINT message, WPARAM wparam, LPARAM lparam);
    void on_key(int key);
    void on_char(char character);
    void on_mouse(UINT message, LPARAM lparam);

    std::string converted(std::string_view text) const;
    bool read_only() const { return (style() & ES_READONLY) != 0; }
    // Puts typed or pasted text in place of the selection, when the control lets it in.
    void insert(std::string_view text);
    // After the text changed: the window text follows, the view scrolls, the parent hears.
    void changed();
    void moved();
    void scroll_to_caret(const ControlCanvas& canvas);
    bool fits(const ControlCanvas& canvas, std::string_view text) const;
    size_t position_at(int x) const;
    int text_x(const ControlCanvas& canvas, size_t position) const;
    void paint();

    EditBuffer buffer_;
    size_t first_visible_ = 0;
    bool modified_ = false;
    bool selecting_with_mouse_ = false;
};

}  // namespace platform
