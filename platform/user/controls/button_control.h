// The button engine behind "button" and the custom-control library's buttons: pressing with the
// mouse (the button shows pressed while the mouse is held over it, keeps the capture, and a
// release outside cancels) or the space bar, check states, automatic check boxes and radio
// groups, BN_CLICKED to the parent, and owner drawing through WM_DRAWITEM.
#pragma once

#include "user/controls/button_look.h"
#include "user/controls/control.h"

namespace platform {

class ButtonControl final : public Control {
  public:
    ButtonControl(HWND hwnd, const ButtonFlavor& flavor) : Control(hwnd), flavor_(flavor) {}

  protected:
    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
    LRESULT dialog_code() const override;

  private:
    ButtonKind kind() const { return flavor_.kind_of(style()); }
    bool has_check() const;
    std::optional<LRESULT> on_mouse(UINT message, LPARAM lparam);
    std::optional<LRESULT> on_button_message(UINT message, WPARAM wparam, LPARAM lparam);
    void cancel_press();
    void set_pressed(bool pressed);
    void set_check(int check);
    void click();
    void check_within_group();
    void paint();
    void refresh(UINT owner_draw_action);
    void draw_owner_item(HDC dc, const RECT& rect, UINT action);

    const ButtonFlavor& flavor_;
    int check_ = BST_UNCHECKED;
    bool pressed_ = false;
    bool tracking_mouse_ = false;
    bool space_down_ = false;
};

}  // namespace platform
