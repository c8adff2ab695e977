// Where a list box's items are. A single-column list shows whole rows from the top and scrolls
// by items; a multi-column list fills each column from top to bottom, as many items as fit
// whole, and scrolls by columns.
#pragma once

#include <optional>

#include "win16/geometry.h"

namespace platform {

struct ListBoxLayout {
    RECT area;  // the client area less the scroll bar's strip
    int item_height = 1;
    int column_width = 1;  // multi-column lists only
    bool multicolumn = false;
    int count = 0;

    int rows() const;
    // Scroll units (items or columns) in all and in view; partly visible rows count in view
    // only when none is whole.
    int units() const;
    int visible_units() const;
    int last_first_unit() const;
    int unit_of(int index) const { return multicolumn ? index / rows() : index; }
    int first_item_of(int unit) const { return multicolumn ? unit * rows() : unit; }

    RECT item_rect(int index, int first_unit) const;
    std::optional<int> item_at(POINT point, int first_unit) const;
};

}  // namespace platform
