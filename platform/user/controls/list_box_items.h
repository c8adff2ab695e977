// The items of a list box: a string and a 32-bit value each, or only the value when the list box
// keeps no strings (an owner-drawn list without LBS_HASSTRINGS, whose LB_ADDSTRING gives the
// value). Sorted lists keep strings in case-insensitive order, a new item after its equals.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace platform {

struct ListItem {
    std::string text;
    DWORD data = 0;
};

class ListBoxItems {
  public:
    ListBoxItems(bool has_strings, bool sorted) : has_strings_(has_strings), sorted_(sorted) {}

    bool has_strings() const { return has_strings_; }
    int count() const { return static_cast<int>(items_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const ListItem& at(int index) const { return items_[static_cast<size_t>(index)]; }
    ListItem& at(int index) { return items_[static_cast<size_t>(index)]; }

    // Where the item went.
    int add(ListItem item);
    // At `index` (−1: the end); nullopt when the index is past the end.
    std::optional<int> insert(int index, ListItem item);
    void erase(int index) { items_.erase(items_.begin() + index); }
    void clear() { items_.clear(); }
    // The first item after `start` (wrapping round) whose string begins with `prefix` regardless
    // of case, or whose value equals `data` when there are no strings.
    std::optional<int> find(int start, std::string_view prefix, DWORD data) const;

  private:
    bool has_strings_;
    bool sorted_;
    std::vector<ListItem> items_;
};

}  // namespace platform
