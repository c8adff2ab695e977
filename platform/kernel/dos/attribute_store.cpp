#include "kernel/dos/attribute_store.h"

#include <vector>

#include "kernel/dos/path_within.h"

namespace platform {

namespace fs = std::filesystem;

uint8_t AttributeStore::get(const std::string& host_path) const {
    auto it = stored_.find(host_path);
    return it == stored_.end() ? 0 : it->second;
}

void AttributeStore::set(const std::string& host_path, uint8_t attributes) {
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

void AttributeStore::move(const fs::path& from, const fs::path& to) {
    std::vector<std::pair<fs::path, uint8_t>> moved;
    for (auto it = stored_.begin(); it != stored_.end();) {
        fs::path stored = it->first;
        if (!path_within(stored, from)) {
            ++it;
            continue;
        }
        fs::path rest = stored.lexically_relative(from);
        moved.emplace_back(rest == "." ? to : to / rest, it->second);
        it = stored_.erase(it);
    }
    for (auto& [path, attributes] : moved) {
        stored_[path.native()] = attributes;
    }
}

}  // namespace platform
