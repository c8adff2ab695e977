// What every control does alike: it keeps the font it was given, ignores input while disabled,
// redraws when enabled or disabled, answers WM_GETDLGCODE for the dialog manager, and tells its
// parent what happened with WM_COMMAND.
#pragma once

#include <optional>
#include <string>

#include "win16/controls.h"
#include "win16/window.h"

namespace platform {

class Control {
  public:
    explicit Control(HWND hwnd) : hwnd_(hwnd) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

  protected:
    // The control's own answer; messages it leaves get the common handling.
    virtual std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam) = 0;
    virtual LRESULT dialog_code() const = 0;
    // After WM_SETFONT took the new font, before the redraw it may ask for.
    virtual void font_changed() {}

    HWND hwnd() const { return hwnd_; }
    HFONT font() const { return font_; }
    DWORD style() const { return static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE)); }
    bool enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
    bool focused() const;
    WORD id() const { return GetWindowWord(hwnd_, GWW_ID); }
    HWND parent() const { return GetParent(hwnd_); }
    std::string text() const;

    // WM_COMMAND to the parent: the id in wParam, this window and the code in lParam.
    void notify(WORD code) const;
    void redraw() const;

  private:
    HWND hwnd_;
    HFONT font_;
};

}  // namespace platform
