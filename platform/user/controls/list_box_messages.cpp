/*
 * Answers the LB_ messages with which a program fills, queries and scrolls the list box. One
 * handler looks after the list as a whole, the other reads, writes or finds single items, and both
 * return nullopt for a message they don't handle. The selection is held as an index, so a change
 * that moves items corrects selection_ before contents_changed() runs.
 */
#include "user/controls/list_box_control.h"

#include <cstring>

#include "win16/paint.h"

namespace platform {

std::optional<LRESULT> ListBoxControl::on_list_message(UINT message, WPARAM wparam, LPARAM lparam) {
    // Reading the low word as signed turns 0xFFFF into -1, which means the end for LB_INSERTSTRING
    // and no selection for LB_SETCURSEL.
    auto index = static_cast<int16_t>(wparam);
    switch (message) {
        case LB_ADDSTRING: {
            int added = items_.add(item_from(lparam));
            // An item added at or before the selected one pushes it down: with item 2 selected,
            // adding at 2 makes the selection 3. With nothing selected, -1 is below any place and
            // stays.
            if (selection_ >= added) {
                ++selection_;
            }
            contents_changed();
            return added;
        }
        case LB_INSERTSTRING: {
            std::optional<int> inserted = items_.insert(index, item_from(lparam));
            if (!inserted) {
                return LB_ERR;
            }
            if (selection_ >= *inserted) {
                ++selection_;
            }
            contents_changed();
            return *inserted;
        }
        case LB_DELETESTRING:
            if (!items_.valid(index)) {
                return LB_ERR;
            }
            items_.erase(index);
            // With item 3 selected, deleting item 1 makes the selection 2, deleting item 4 leaves
            // it at 3, and deleting item 3 leaves nothing selected.
            selection_ = selection_ == index ? -1 : selection_ - (selection_ > index ? 1 : 0);
            contents_changed();
            return items_.count();
        case LB_RESETCONTENT:
            items_.clear();
            selection_ = -1;
            first_unit_ = 0;
            contents_changed();
            return 0;
        case LB_SETCURSEL:
            if (index != -1 && !items_.valid(index)) {
                return LB_ERR;
            }
            set_selection(index);
            ensure_visible(index);
            // Clearing the selection returns LB_ERR although it worked, so the result alone does
            // not tell it from a bad index.
            return index == -1 ? LB_ERR : index;
        case LB_GETCURSEL:
            return selection_ == -1 ? LB_ERR : selection_;
        case LB_GETCOUNT:
            return items_.count();
        case LB_GETTOPINDEX:
            return layout().first_item_of(first_unit_);
        case LB_SETTOPINDEX:
            if (!items_.valid(index)) {
                return LB_ERR;
            }
            scroll_to(layout().unit_of(index));
            return 0;
        case LB_SETCOLUMNWIDTH:
            explicit_column_width_ = wparam;
            contents_changed();
            return 0;
        case LB_GETITEMHEIGHT:
            return item_height_;
        default:
            return std::nullopt;
    }
}

std::optional<LRESULT> ListBoxControl::on_item_message(UINT message, WPARAM wparam, LPARAM lparam) {
    auto index = static_cast<int16_t>(wparam);
    switch (message) {
        case LB_GETTEXT:
            if (!items_.valid(index) || !lparam) {
                return LB_ERR;
            }
            if (!items_.has_strings()) {
                DWORD data = items_.at(index).data;
                // Without strings the caller's buffer receives the four bytes of the value and no
                // terminating zero.
                std::memcpy(reinterpret_cast<void*>(lparam), &data, sizeof data);
                return sizeof data;
            }
            std::strcpy(reinterpret_cast<char*>(lparam), items_.at(index).text.c_str());
            return static_cast<LRESULT>(items_.at(index).text.size());
        case LB_GETTEXTLEN:
            if (!items_.valid(index)) {
                return LB_ERR;
            }
            return items_.has_strings() ? static_cast<LRESULT>(items_.at(index).text.size())
                                        : static_cast<LRESULT>(sizeof(DWORD));
        case LB_GETITEMDATA:
            return items_.valid(index) ? static_cast<LRESULT>(items_.at(index).data) : LB_ERR;
        case LB_SETITEMDATA:
            if (!items_.valid(index)) {
                return LB_ERR;
            }
            items_.at(index).data = static_cast<DWORD>(lparam);
            InvalidateRect(hwnd(), nullptr, FALSE);
            return 0;
        case LB_FINDSTRING: {
            std::string_view prefix = items_.has_strings() && lparam
                                          ? reinterpret_cast<const char*>(lparam)
                                          : std::string_view();
            // A list with strings compares only the prefix, and a null pointer becomes an empty
            // prefix that matches the very next item. A list without strings compares only lparam
            // as the value.
            std::optional<int> found = items_.find(index, prefix, static_cast<DWORD>(lparam));
            return found ? *found : LB_ERR;
        }
        // The rectangle depends on the current scroll position, so an item scrolled out of view
        // gets one outside the visible area.
        case LB_GETITEMRECT:
            if (!items_.valid(index) || !lparam) {
                return LB_ERR;
            }
            *reinterpret_cast<RECT*>(lparam) = layout().item_rect(index, first_unit_);
            return 0;
        default:
            return std::nullopt;
    }
}

ListItem ListBoxControl::item_from(LPARAM lparam) const {
    if (!items_.has_strings()) {
        return {"", static_cast<DWORD>(lparam)};
    }
    return {lparam ? reinterpret_cast<const char*>(lparam) : "", 0};
}

}  // namespace platform
