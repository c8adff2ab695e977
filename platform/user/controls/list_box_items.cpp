/*
 * Keeps a list box's items in one vector whose positions are the item indices, so putting an item
 * in moves each later item up by one index.
 */
#include "user/controls/list_box_items.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// std::tolower is undefined for negative values other than EOF, so the character goes through
// unsigned char first.
char folded(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool less_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::lexicographical_compare(a, b, {}, folded, folded);
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix, {}, folded, folded);
}

}  // namespace

int ListBoxItems::add(ListItem item) {
    auto place = items_.end();
    if (sorted_ && has_strings_) {
        place = std::ranges::upper_bound(items_, item.text, less_ignoring_case, &ListItem::text);
    }
    auto inserted = items_.insert(place, std::move(item));
    return static_cast<int>(inserted - items_.begin());
}

std::optional<int> ListBoxItems::insert(int index, ListItem item) {
    if (index == -1) {
        index = count();
    }
    if (index < 0 || index > count()) {
        return std::nullopt;
    }
    items_.insert(items_.begin() + index, std::move(item));
    return index;
}

std::optional<int> ListBoxItems::find(int start, std::string_view prefix, DWORD data) const {
    for (int step = 1; step <= count(); ++step) {
        // A start of -1 tries item 0 first: with 3 items, (-1 + 1 + 3) % 3 = 0. From start 1 the
        // order is 2, 0, 1, so start itself is tried last.
        int index = (start + step + count()) % count();
        const ListItem& item = at(index);
        bool match =
            has_strings_ ? starts_with_ignoring_case(item.text, prefix) : item.data == data;
        if (match) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace platform
