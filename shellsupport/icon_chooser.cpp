// The "Change Group Icon" dialog: the icons of the file named in its field, drawn into an
// owner-drawn list of several columns; OK with a new name typed reloads the list, OK otherwise
// ends the dialog with the selected icon's index + 1 (0: none).
#include <cstring>
#include <iterator>

#include "group_icons.h"

char chooser_file_name[128];

static const int FILE_FIELD = 100;
static const int ICON_LIST = 102;
static const int BROWSE = 3;
static const int ITEM_SIZE = 52;
// An inset of 10 on both sides of a 52-pixel cell leaves 32 pixels for the icon.
static const int ICON_INSET = 10;
static const char FIRST_FILE[] = "progman.exe";

// The dialog owns these icons, and each way of closing it goes through EmptyIconList, so the next
// opening starts with a count of 0.
static HICON chooser_icons[100];
static int16_t chooser_icon_count;
// Set when the file field changes; it decides whether OK reloads the list or ends the dialog.
static BOOL name_edited;
static char browse_result[128];

// Extracts icons from index 0 until one is missing or the table's 100 places are full. It
// continues from chooser_icon_count, so the list must have been emptied before.
static void FillIconList(HWND dialog) {
    while (chooser_icon_count < static_cast<int16_t>(std::size(chooser_icons))) {
        HICON icon = TakeIcon(chooser_file_name, static_cast<UINT>(chooser_icon_count));
        if (!icon) {
            break;
        }
        chooser_icons[chooser_icon_count] = icon;
        ++chooser_icon_count;
    }
    for (int16_t i = 0; i < chooser_icon_count; ++i) {
        // The item carries its icon's index, which DrawIconItem gets back as itemData.
        SendDlgItemMessage(dialog, ICON_LIST, LB_ADDSTRING, 0, i);
    }
    if (chooser_icon_count > 0) {
        SendDlgItemMessage(dialog, ICON_LIST, LB_SETCURSEL, 0, 0);
    }
}

static void EmptyIconList(HWND dialog) {
    // The items go before their icons, so that no item is left to be drawn with a destroyed icon.
    SendDlgItemMessage(dialog, ICON_LIST, LB_RESETCONTENT, 0, 0);
    for (int16_t i = 0; i < chooser_icon_count; ++i) {
        DestroyIcon(chooser_icons[i]);
    }
    chooser_icon_count = 0;
}

static void ReloadIconList(HWND dialog) {
    EmptyIconList(dialog);
    FillIconList(dialog);
    // Cleared last, because Browse sets the field's text before it calls this and that raises
    // EN_CHANGE.
    name_edited = 0;
}

// Pairs of label and pattern, each ended by a zero; the literal's own final zero supplies the
// second one that ends the list.
static const char BROWSE_FILTERS[] =
    "Icon files\0*.exe;*.dll;*.ico\0"
    "Programs (*.exe)\0*.exe\0"
    "Libraries (*.dll)\0*.dll\0"
    "Icons (*.ico)\0*.ico\0"
    "All files\0*.*\0";

static void Browse(HWND dialog) {
    // Emptied first, so that a cancelled dialog is recognised below by the empty name. The
    // separate buffer leaves chooser_file_name as it was in that case.
    browse_result[0] = '\0';
    OPENFILENAME open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = dialog;
    open.lpstrFilter = BROWSE_FILTERS;
    open.nFilterIndex = 1;
    open.lpstrFile = browse_result;
    open.nMaxFile = sizeof browse_result;
    open.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    GetOpenFileName(&open);
    if (browse_result[0] == '\0') {
        return;
    }
    // Both buffers hold 128 bytes, so a name that fits one fits the other.
    std::strcpy(chooser_file_name, browse_result);
    SetDlgItemText(dialog, FILE_FIELD, chooser_file_name);
    ReloadIconList(dialog);
}

static void DrawIconItem(const DRAWITEMSTRUCT* item) {
    FillRect(item->hDC, &item->rcItem,
             static_cast<HBRUSH>(
                 GetStockObject((item->itemState & ODS_SELECTED) ? BLACK_BRUSH : WHITE_BRUSH)));
    DWORD index = item->itemData;
    // An item without a valid index gets only its background.
    if (index < static_cast<DWORD>(chooser_icon_count)) {
        DrawIcon(item->hDC, item->rcItem.left + ICON_INSET, item->rcItem.top + ICON_INSET,
                 chooser_icons[index]);
    }
}

// A name typed since the list was filled is loaded first; the dialog stays open.
static BOOL OnOk(HWND dialog) {
    if (name_edited) {
        GetDlgItemText(dialog, FILE_FIELD, chooser_file_name, sizeof chooser_file_name);
        ReloadIconList(dialog);
        return 0;
    }
    // With nothing selected LB_GETCURSEL gives -1, which the cast keeps negative, so the dialog
    // returns 0; the third icon has selection 2 and returns 3. It is read before the list is
    // emptied, which would lose the selection.
    int selection = static_cast<int16_t>(SendDlgItemMessage(dialog, ICON_LIST, LB_GETCURSEL, 0, 0));
    EmptyIconList(dialog);
    EndDialog(dialog, selection + 1);
    return 1;
}

static BOOL OnCommand(HWND dialog, WPARAM id, LPARAM lparam) {
    switch (id) {
        case IDOK:
            return OnOk(dialog);
        case IDCANCEL:
            EmptyIconList(dialog);
            EndDialog(dialog, 0);
            return 1;
        case BROWSE:
            Browse(dialog);
            return 0;
        case FILE_FIELD:
            // The high word of lparam is the notification code; other notifications from the field
            // leave the flag alone.
            if (HIWORD(lparam) == EN_CHANGE) {
                name_edited = 1;
            }
            return 0;
        default:
            return 0;
    }
}

BOOL ICONDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_INITDIALOG:
            std::strcpy(chooser_file_name, FIRST_FILE);
            SetDlgItemText(dialog, FILE_FIELD, chooser_file_name);
            FillIconList(dialog);
            // Setting the field's text above counts as a change, so the flag is cleared after it;
            // otherwise the first OK would only reload the list.
            name_edited = 0;
            return 0;
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
            if (measure->CtlID == ICON_LIST) {
                measure->itemWidth = ITEM_SIZE;
                measure->itemHeight = ITEM_SIZE;
            }
            return 0;
        }
        case WM_DRAWITEM:
            DrawIconItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
            return 0;
        // Closing the window counts as Cancel: the icons are destroyed and 0 is returned.
        case WM_CLOSE:
            EmptyIconList(dialog);
            EndDialog(dialog, 0);
            return 1;
        case WM_COMMAND:
            return OnCommand(dialog, wparam, lparam);
        default:
            return 0;
    }
}
