// The "scrollbar" class: a horizontal (SBS_HORZ) or vertical (SBS_VERT) bar with an arrow at
// each end and a square thumb between them. Clicks tell the parent with WM_HSCROLL or
// WM_VSCROLL (the code in wParam, the position and the bar in lParam's low and high words):
// an arrow scrolls a line, the track beside the thumb a page, and dragging the thumb tracks it
// and gives its final position. The bar does not move its thumb itself; the parent sets the
// position it chose. A bar whose range is empty, or that is disabled, shows no thumb.
#pragma once

#include "user/controls/control.h"

namespace platform {

class ScrollBarControl final : public Control {
  public:
    ScrollBarControl(HWND hwnd, const CREATESTRUCT& create);

    int position() const { return position_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // Both return the previous position; positions are kept inside the range.
    int set_position(int position, bool redraw);
    void set_range(int minimum, int maximum, bool redraw);

  protected:
    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
    LRESULT dialog_code() const override { return DLGC_WANTARROWS; }

  private:
    enum class Part : uint8_t { LineUp, LineDown, PageUp, PageDown, Thumb };
    struct Geometry {
        int length;     // along the bar
        int thickness;  // across it
        int thumb_start;
    };

    bool vertical() const { return (style() & SBS_VERT) != 0; }
    bool scrollable() const { return maximum_ > minimum_ && enabled(); }
    Geometry geometry() const;
    Part part_at(int along) const;
    int position_at(int along) const;
    void scroll(WPARAM code, int position) const;
    void on_button_down(LPARAM point);
    void on_mouse_move(LPARAM point);
    void on_button_up();
    void on_key(int key) const;
    void paint();

    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    bool dragging_ = false;
    int drag_offset_ = 0;
    int drag_position_ = 0;
    bool tracking_ = false;
};

}  // namespace platform
