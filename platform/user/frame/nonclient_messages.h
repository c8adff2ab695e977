// What DefWindowProc does about a window's frame: paints it (WM_NCPAINT), shows the caption
// active or inactive (WM_NCACTIVATE), redraws the caption when the text changes, says what a
// point is on (WM_NCHITTEST), and turns presses on the frame into system commands.
#pragma once

#include "user/window/window.h"

namespace platform {

void paint_nonclient(const Window& window);
// Returns TRUE, the answer that lets the activation go ahead.
LRESULT activate_caption(Window& window, bool active);
void redraw_caption(const Window& window);
LRESULT hit_test_nonclient(const Window& window, LPARAM screen_point);

// A press of the left button on the frame (WM_NCLBUTTONDOWN): the caption moves the window, the
// minimise and maximise boxes minimise, maximise or restore it.
void press_nonclient(HWND hwnd, const Window& window, WPARAM hit, LPARAM screen_point);
// A double click on the frame (WM_NCLBUTTONDBLCLK): the system box closes the window, the
// caption of a window with a maximise box maximises or restores it.
void double_click_nonclient(HWND hwnd, const Window& window, WPARAM hit);

}  // namespace platform
