/*
 * Maps host path text to attribute bits, where a missing path means 0: lookups insert nothing, and
 * storing 0 removes the entry.
 */
#include "kernel/dos/attribute_store.h"

#include <vector>

namespace platform {

namespace fs = std::filesystem;

uint8_t AttributeStore::get(const std::string& host_path) const {
    auto it = stored_.find(host_path);
    return it == stored_.end() ? 0 : it->second;
}

void AttributeStore::set(const std::string& host_path, uint8_t attributes) {
    // Other bits are dropped: 0x21 is kept as 0x20, and 0x01 alone becomes 0 and erases the entry.
    attributes &= attr_stored;
    if (attributes == 0) {
        stored_.erase(host_path);
    } else {
        stored_[host_path] = attributes;
    }
}

void AttributeStore::add(const std::string& host_path, uint8_t attributes) {
    set(host_path, get(host_path) | attributes);
}

void AttributeStore::erase(const std::string& host_path) {
    stored_.erase(host_path);
}

void AttributeStore::move(const fs::path& from, const fs::path& to, bool is_directory) {
    if (auto it = stored_.find(from.native()); it != stored_.end()) {
        uint8_t attributes = it->second;
        stored_.erase(it);
        stored_[to.native()] = attributes;
    }
    if (!is_directory) {
        return;
    }
    // What lies below a folder is found by its path as text: "from/" starts each of them.
    std::string below = from.native() + '/';
    // Re-keyed entries wait here, since inserting during the walk could rehash the map and
    // invalidate the iterator.
    std::vector<std::pair<std::string, uint8_t>> moved;
    for (auto it = stored_.begin(); it != stored_.end();) {
        // The slash ending the prefix keeps /a/bc out when /a/b moves.
        if (!it->first.starts_with(below)) {
            ++it;
            continue;
        }
        // Moving /a to /d turns /a/x/y into x/y, then /d/x/y.
        moved.emplace_back((to / it->first.substr(below.size())).native(), it->second);
        it = stored_.erase(it);
    }
    for (auto& [path, attributes] : moved) {
        stored_[path] = attributes;
    }
}

}  // namespace platform
