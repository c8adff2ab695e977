/*
 * Builds the open-file dialog's template in memory, with positions and sizes in dialog units. Two
 * helpers fill in single controls, and the template function lists them in the order that sets
 * both the tab order and which control a label's shortcut key reaches.
 */
#include "ext/commdlg/open_file_layout.h"

#include "win16/dialog.h"
#include "win16/window.h"

namespace platform {
namespace {

constexpr uint16_t no_id = 0xFFFF;
// LBS_NOTIFY makes the lists report selections and double clicks. LBS_SORT is left out so entries
// keep the order they are added in, which also lets a row in the type list serve as an index into
// the filters.
constexpr DWORD list_style =
    WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

DialogItemTemplate item(const char* window_class, const char* text, uint16_t id, DWORD style,
                        DialogUnitRect box) {
    DialogItemTemplate made;
    made.window_class = window_class;
    made.text = text;
    made.id = id;
    made.style = style | WS_VISIBLE;
    made.box = box;
    return made;
}

DialogItemTemplate label(const char* text, DialogUnitRect box, uint16_t id = no_id) {
    // A label with an id shows text set at run time, such as a folder path, where an "&" must
    // appear as itself; fixed labels use it to mark their shortcut key.
    return item("static", text, id, SS_LEFT | (id == no_id ? 0 : SS_NOPREFIX), box);
}

}  // namespace

DialogTemplate open_file_template(std::string_view caption, bool with_read_only) {
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dialog.box = {20, 16, 252, 146};
    dialog.caption = caption;
    dialog.font = DialogFontRequest{8, "Helv"};
    // Each caption comes directly before its control, because a static's shortcut moves the focus
    // to the next control that can take it.
    dialog.items = {
        label("File &Name:", {6, 6, 90, 9}),
        item("edit", "", open_file_name_field, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
             {6, 16, 90, 12}),
        item("listbox", "", open_file_files, list_style, {6, 32, 90, 66}),
        label("&Directories:", {106, 6, 90, 9}),
        label("", {106, 18, 90, 9}, open_file_folder),
        item("listbox", "", open_file_places, list_style, {106, 32, 90, 66}),
        label("List Files of &Type:", {6, 104, 190, 9}),
        item("listbox", "", open_file_types, list_style, {6, 114, 190, 26}),
        item("button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, {204, 6, 42, 14}),
        item("button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, {204, 24, 42, 14}),
    };
    if (with_read_only) {
        dialog.items.push_back(item("button", "&Read only", open_file_read_only,
                                    BS_AUTOCHECKBOX | WS_TABSTOP, {204, 48, 46, 12}));
    }
    return dialog;
}

}  // namespace platform
