/*
 * Turns item indices into rectangles, and points back into indices, by integer arithmetic on the
 * area, the item height and the column width, counted from the first unit in view.
 */
#include "user/controls/list_box_layout.h"

#include <algorithm>

namespace platform {

int ListBoxLayout::rows() const {
    return std::max(1, (area.bottom - area.top) / item_height);
}

int ListBoxLayout::units() const {
    // Rounds up so that a part-filled last column counts: 10 items at 4 rows give (10 + 3) / 4 = 3
    // columns.
    return multicolumn ? (count + rows() - 1) / rows() : count;
}

int ListBoxLayout::visible_units() const {
    if (multicolumn) {
        return std::max(1, (area.right - area.left) / column_width);
    }
    return rows();
}

int ListBoxLayout::last_first_unit() const {
    return std::max(0, units() - visible_units());
}

RECT ListBoxLayout::item_rect(int index, int first_unit) const {
    int column = multicolumn ? index / rows() - first_unit : 0;
    int row = multicolumn ? index % rows() : index - first_unit;
    int left = area.left + column * column_width;
    int right = multicolumn ? left + column_width : area.right;
    int top = area.top + row * item_height;
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(top + item_height)};
}

std::optional<int> ListBoxLayout::item_at(POINT point, int first_unit) const {
    if (point.x < area.left || point.x >= area.right || point.y < area.top ||
        point.y >= area.bottom) {
        return std::nullopt;
    }
    int row = (point.y - area.top) / item_height;
    int index = first_item_of(first_unit) + row;
    if (multicolumn) {
        // The strip below the last whole row holds no item in a multi-column list. Without this
        // check a point there would give an item of the next column.
        if (row >= rows()) {
            return std::nullopt;
        }
        index = (first_unit + (point.x - area.left) / column_width) * rows() + row;
    }
    return index < count ? std::optional<int>(index) : std::nullopt;
}

}  // namespace platform
