/*
 * Builds the item list for a new system menu, with the close shortcut and the last item depending
 * on whether the window is a child.
 */
#include "user/menu/system_menu_items.h"

#include "win16/menu.h"
#include "win16/message.h"

namespace platform {

std::vector<MenuItem> standard_system_items(bool child) {
    // In each text '&' marks the access key and the tab sets off the shortcut, as in
    // "&Close\tAlt+F4".
    std::vector<MenuItem> items{
        {MF_STRING, SC_RESTORE, "&Restore"},
        {MF_STRING, SC_MOVE, "&Move"},
        {MF_STRING, SC_SIZE, "&Size"},
        {MF_STRING, SC_MINIMIZE, "Mi&nimize"},
        {MF_STRING, SC_MAXIMIZE, "Ma&ximize"},
        {MF_SEPARATOR, 0, ""},
        {MF_STRING, SC_CLOSE, child ? "&Close\tCtrl+F4" : "&Close\tAlt+F4"},
        {MF_SEPARATOR, 0, ""},
    };
    if (child) {
        items.push_back({MF_STRING, SC_NEXTWINDOW, "Nex&t\tCtrl+F6"});
    } else {
        items.push_back({MF_STRING, SC_TASKLIST, "S&witch To...\tCtrl+Esc"});
    }
    return items;
}

}  // namespace platform
