/*
 * Builds a window of fifteen controls, brings them into telling states (checked, selected,
 * scrolled, focused, disabled) and saves the screen as a picture for the eye. The checks are few:
 * the windows exist and the edit shows a selection. The handles are kept in creation order and
 * later steps reach them by position, so a control added in the middle shifts the numbers used
 * further down.
 */
#include "control_fixture.h"

namespace platform::testing {
namespace {

class ControlGalleryTest : public ControlTest {};

// One of every kind of control in a grey dialog-like window, written as control_gallery.png:
// the picture to look at when a control's look changes.
TEST_F(ControlGalleryTest, EveryControlKindIsDrawn) {
    // Set before the window opens, so that its first background erase already gets the grey.
    paint_parents_grey();
    HFONT dialog_font = CreateFont(8, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    std::vector<HWND> controls;
    open_parent([&](HWND window) {
        auto add = [&](const char* cls, const char* text, DWORD style, RECT place) {
            // The id is worked out before the push, so the control at position n gets 100 + n.
            controls.push_back(
                control(window, cls, text, style, place, 100 + static_cast<int>(controls.size())));
            SendMessage(controls.back(), WM_SETFONT, static_cast<WPARAM>(dialog_font.value()),
                        FALSE);
        };
        add("static", "&Left text", SS_LEFT, {10, 10, 100, 24});
        add("static", "Centred", SS_CENTER, {110, 10, 200, 24});
        add("static", "Right", SS_RIGHT, {210, 10, 300, 24});
        add("static", "", SS_BLACKFRAME, {10, 30, 40, 60});
        add("static", "", SS_GRAYRECT, {50, 30, 80, 60});
        // Made without `add`, as it needs a null instance to name a system icon. It gets no font
        // and no id, but it still takes position 5.
        controls.push_back(CreateWindow("static", "#32516", WS_CHILD | WS_VISIBLE | SS_ICON, 90, 30,
                                        0, 0, window, HMENU(), HINSTANCE(), nullptr));
        add("button", "&OK", BS_DEFPUSHBUTTON, {130, 30, 190, 54});
        add("button", "Cancel", BS_PUSHBUTTON, {200, 30, 260, 54});
        add("button", "&Check", BS_AUTOCHECKBOX, {10, 70, 100, 86});
        add("button", "Radio", BS_AUTORADIOBUTTON, {110, 70, 200, 86});
        add("button", "Group", BS_GROUPBOX, {210, 64, 310, 120});
        add("edit", "Edit me", WS_BORDER | ES_AUTOHSCROLL, {10, 96, 190, 114});
        add("listbox", "", WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, {10, 124, 150, 200});
        add("scrollbar", "", SBS_HORZ, {160, 180, 310, 197});
        add("button", "Disabled", BS_PUSHBUTTON | WS_DISABLED, {160, 130, 240, 154});
    });
    // Positions 0 to 5 are the statics, 6 to 10 the first five buttons, 11 the edit, 12 the
    // listbox and 13 the scroll bar.
    HWND list = controls[12];
    for (const char* item : {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh"}) {
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    SendMessage(list, LB_SETCURSEL, 1, 0);
    SendMessage(controls[8], BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(controls[9], BM_SETCHECK, BST_CHECKED, 0);
    SetScrollRange(controls[13], SB_CTL, 0, 10, TRUE);
    SetScrollPos(controls[13], SB_CTL, 3, TRUE);
    SetFocus(controls[11]);
    // Characters 0 to 4 are "Edit". The focus is set first because an edit without ES_NOHIDESEL
    // hides its selection while it lacks the focus.
    SendMessage(controls[11], EM_SETSEL, 0, MAKELPARAM(0, 4));
    settle();
    for (HWND hwnd : controls) {
        EXPECT_TRUE(IsWindow(hwnd));
    }
    EXPECT_GT(count_pixels(controls[11], GetSysColor(COLOR_HIGHLIGHT)), 30)
        << "the edit's selection";
    save_screen("control_gallery.png");
}

}  // namespace
}  // namespace platform::testing
