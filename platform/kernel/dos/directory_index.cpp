#include "kernel/dos/directory_index.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <set>

#include "kernel/dos/path_within.h"
#include "kernel/dos/short_alias.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Files and folders DOS may see, by host name, with whether each is a folder.
std::map<std::string, bool> visible_host_entries(const fs::path& folder, const fs::path& root) {
    std::map<std::string, bool> out;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code ignored;
        if (entry.is_symlink(ignored)) {
            fs::path target = fs::canonical(entry.path(), ignored);
            if (ignored || !path_within(target, root)) {
                continue;
            }
        }
        // The entry's cached type answers without a further system call unless it is a link.
        bool is_directory = entry.is_directory(ignored);
        if (is_directory || entry.is_regular_file(ignored)) {
            out.emplace(entry.path().filename().string(), is_directory);
        }
    }
    return out;
}

// The first alias of the name that is not taken. Names whose first alias is the same have the
// same sequence of aliases, so `next_ordinal` remembers, per first alias, where the search goes
// on: naming a folder of thousands of similar names stays linear.
std::string free_alias(std::string_view host_name, const std::set<std::string>& taken,
                       std::map<std::string, int>& next_ordinal) {
    int& ordinal = next_ordinal.try_emplace(alias_name(host_name, 1), 1).first->second;
    for (;; ++ordinal) {
        std::string alias = alias_name(host_name, ordinal);
        if (!taken.contains(alias)) {
            ++ordinal;
            return alias;
        }
    }
}

// Names the newly seen host entries: valid 8.3 names first, then aliases, each in byte order.
std::vector<IndexedEntry> name_new_entries(const std::map<std::string, bool>& fresh,
                                           std::set<std::string>& taken) {
    std::vector<IndexedEntry> out;
    std::vector<std::pair<std::string, bool>> needing_alias;
    for (const auto& [host_name, is_directory] : fresh) {
        std::optional<std::string> exact = exact_short_name(host_name);
        if (exact && taken.insert(*exact).second) {
            out.push_back({host_name, *exact, is_directory});
        } else {
            needing_alias.emplace_back(host_name, is_directory);
        }
    }
    std::map<std::string, int> next_ordinal;
    for (const auto& [host_name, is_directory] : needing_alias) {
        std::string alias = free_alias(host_name, taken, next_ordinal);
        taken.insert(alias);
        out.push_back({host_name, alias, is_directory});
    }
    std::sort(out.begin(), out.end(),
              [](const IndexedEntry& a, const IndexedEntry& b) { return a.dos_name < b.dos_name; });
    return out;
}

std::optional<timespec> modification_time(const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return info.st_mtim;
}

// A folder's time stamp moves whenever an entry is added, removed or renamed, but within the file
// system's time-stamp granularity it may not move again; so a listing is reused for a folder whose
// time stamp is unchanged and was already two seconds old when it was read, or, for the next step
// of a directory search, whenever its time stamp is unchanged.
bool settled(const timespec& stamp) {
    constexpr time_t settle_seconds = 2;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - stamp.tv_sec > settle_seconds;
}

bool same_time(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

DirectoryIndex::Folder& DirectoryIndex::folder_state(const fs::path& folder) {
    auto [it, inserted] = folders_.try_emplace(folder.native());
    if (inserted) {
        it->second.id = static_cast<uint32_t>(ids_.size());
        ids_.push_back(folder);
    }
    return it->second;
}

void DirectoryIndex::place(Folder& folder, IndexedEntry entry) {
    auto free_slot = std::find(folder.slots.begin(), folder.slots.end(), std::nullopt);
    if (free_slot != folder.slots.end()) {
        *free_slot = std::move(entry);
    } else {
        folder.slots.emplace_back(std::move(entry));
    }
}

const FolderSlots& DirectoryIndex::slots(const fs::path& folder, const fs::path& drive_root,
                                         Reread reread) {
    Folder& state = folder_state(folder);
    std::optional<timespec> stamp = modification_time(folder);
    if (stamp && state.read_stamp && same_time(*stamp, *state.read_stamp) &&
        (state.settled || reread == Reread::WhenChanged)) {
        return state.slots;
    }
    state.read_stamp = stamp;
    state.settled = stamp && settled(*stamp);
    std::map<std::string, bool> fresh = visible_host_entries(folder, drive_root);
    std::set<std::string> taken;
    for (std::optional<IndexedEntry>& slot : state.slots) {
        if (!slot) {
            continue;
        }
        auto host = fresh.find(slot->host_name);
        if (host == fresh.end()) {
            slot.reset();
            continue;
        }
        slot->is_directory = host->second;
        taken.insert(slot->dos_name);
        fresh.erase(host);
    }
    // New entries fill the free slots in order, then go at the end.
    std::vector<IndexedEntry> named = name_new_entries(fresh, taken);
    auto next = named.begin();
    for (auto slot = state.slots.begin(); slot != state.slots.end() && next != named.end();
         ++slot) {
        if (!*slot) {
            *slot = std::move(*next++);
        }
    }
    for (; next != named.end(); ++next) {
        state.slots.emplace_back(std::move(*next));
    }
    return state.slots;
}

std::optional<IndexedEntry> DirectoryIndex::find(const fs::path& folder, const fs::path& drive_root,
                                                 std::string_view dos_name) {
    for (const std::optional<IndexedEntry>& slot : slots(folder, drive_root)) {
        if (slot && slot->dos_name == dos_name) {
            return slot;
        }
    }
    return std::nullopt;
}

void DirectoryIndex::added(const fs::path& folder, IndexedEntry entry) {
    place(folder_state(folder), std::move(entry));
}

void DirectoryIndex::removed(const fs::path& folder, std::string_view host_name, mode_t mode) {
    Folder& state = folder_state(folder);
    for (std::optional<IndexedEntry>& slot : state.slots) {
        if (slot && slot->host_name == host_name) {
            state.former.insert_or_assign(slot->dos_name,
                                          FormerEntry{slot->host_name, mode, slot->is_directory});
            slot.reset();
            return;
        }
    }
}

void DirectoryIndex::renamed(const fs::path& folder, std::string_view old_host_name, mode_t mode,
                             IndexedEntry entry) {
    Folder& state = folder_state(folder);
    for (std::optional<IndexedEntry>& slot : state.slots) {
        if (slot && slot->host_name == old_host_name) {
            state.former.insert_or_assign(slot->dos_name,
                                          FormerEntry{slot->host_name, mode, slot->is_directory});
            slot = std::move(entry);
            return;
        }
    }
    place(state, std::move(entry));
}

std::optional<FormerEntry> DirectoryIndex::take_former(const fs::path& folder,
                                                       std::string_view dos_name,
                                                       bool is_directory) {
    Folder& state = folder_state(folder);
    auto it = state.former.find(dos_name);
    if (it == state.former.end() || it->second.is_directory != is_directory) {
        return std::nullopt;
    }
    FormerEntry out = it->second;
    state.former.erase(it);
    return out;
}

std::optional<timespec> DirectoryIndex::stamp(const fs::path& folder) {
    return folder_state(folder).read_stamp;
}

uint32_t DirectoryIndex::id_of(const fs::path& folder) {
    return folder_state(folder).id;
}

const fs::path* DirectoryIndex::folder_of(uint32_t id) const {
    return id < ids_.size() ? &ids_[id] : nullptr;
}

}  // namespace platform
