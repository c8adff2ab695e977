/*
 * Tells whether a menu item can be chosen and turns a command id or a position into an index into
 * the items.
 */
#include "user/menu/menu.h"

#include <algorithm>

#include "win16/menu.h"

namespace platform {

bool MenuItem::choosable() const {
    return (flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) == 0;
}

std::optional<size_t> Menu::index_of(UINT item, UINT flags) const {
    if (flags & MF_BYPOSITION) {
        return item < items.size() ? std::optional<size_t>(item) : std::nullopt;
    }
    // Separators are passed over because system menus give them id 0, which a search for 0 would
    // otherwise hit.
    auto it = std::ranges::find_if(items, [&](const MenuItem& entry) {
        return entry.id == item && !(entry.flags & MF_SEPARATOR);
    });
    return it == items.end() ? std::nullopt
                             : std::optional<size_t>(static_cast<size_t>(it - items.begin()));
}

}  // namespace platform
