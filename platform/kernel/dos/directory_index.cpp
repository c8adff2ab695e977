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

struct HostKind {
    bool is_directory = false;
    bool listed = true;
};

// Files and folders DOS may see, by host name, with whether each is a folder and is listed.
std::map<std::string, HostKind> visible_host_entries(const fs::path& folder, const fs::path& root) {
    std::map<std::string, HostKind> out;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code ignored;
        bool is_link = entry.is_symlink(ignored);
        if (is_link) {
            fs::path target = fs::canonical(entry.path(), ignored);
            if (ignored || !path_within(target, root)) {
                continue;
            }
        }
        // The entry's cached type answers without a further system call unless it is a link.
        bool is_directory = entry.is_directory(ignored);
        if (is_directory || entry.is_regular_file(ignored)) {
            out.emplace(entry.path().filename().string(),
                        HostKind{is_directory, !(is_link && is_directory)});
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
std::vector<IndexedEntry> name_new_entries(const std::map<std::string, HostKind>& fresh,
                                           std::set<std::string>& taken) {
    std::vector<IndexedEntry> out;
    std::vector<std::pair<std::string, HostKind>> needing_alias;
    for (const auto& [host_name, kind] : fresh) {
        std::optional<std::string> exact = exact_short_name(host_name);
        if (exact && taken.insert(*exact).second) {
            out.push_back({host_name, *exact, kind.is_directory, kind.listed});
        } else {
            needing_alias.emplace_back(host_name, kind);
        }
    }
    std::map<std::string, int> next_ordinal;
    for (const auto& [host_name, kind] : needing_alias) {
        std::string alias = free_alias(host_name, taken, next_ordinal);
        taken.insert(alias);
        out.push_back({host_name, alias, kind.is_directory, kind.listed});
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

void DirectoryIndex::fill(Folder& state, size_t slot, IndexedEntry entry) {
    state.by_dos_name.insert_or_assign(entry.dos_name, slot);
    state.by_host_name.insert_or_assign(entry.host_name, slot);
    state.free_slots.erase(slot);
    state.slots[slot] = std::move(entry);
}

void DirectoryIndex::clear(Folder& state, size_t slot) {
    std::optional<IndexedEntry>& entry = state.slots[slot];
    state.by_dos_name.erase(entry->dos_name);
    state.by_host_name.erase(entry->host_name);
    entry.reset();
    state.free_slots.insert(slot);
}

std::optional<size_t> DirectoryIndex::slot_of(const Folder& state, std::string_view host_name) {
    auto it = state.by_host_name.find(std::string(host_name));
    return it == state.by_host_name.end() ? std::nullopt : std::optional<size_t>(it->second);
}

void DirectoryIndex::place(Folder& folder, IndexedEntry entry) {
    size_t slot = folder.slots.size();
    if (!folder.free_slots.empty()) {
        slot = *folder.free_slots.begin();
    } else {
        folder.slots.emplace_back();
    }
    fill(folder, slot, std::move(entry));
}

// The session's own change to a folder it has just looked at leaves the listing current: the
// folder's new time stamp is taken as read, so that making a thousand files in a row does not
// read the growing folder a thousand times. While that stamp is recent it is trusted; once it is
// settled the folder is read once more, which sees any host change that came between the look
// and the change, or within the same tick of the file system's clock.
void DirectoryIndex::note_own_change(Folder& state, const fs::path& folder) {
    if (!state.read_stamp) {
        return;
    }
    state.read_stamp = modification_time(folder);
    state.settled = false;
    state.own_stamp = true;
}

const FolderSlots& DirectoryIndex::slots(const fs::path& folder, const fs::path& drive_root,
                                         Reread reread) {
    Folder& state = folder_state(folder);
    std::optional<timespec> stamp = modification_time(folder);
    if (stamp && state.read_stamp && same_time(*stamp, *state.read_stamp) &&
        (state.settled || reread == Reread::WhenChanged || (state.own_stamp && !settled(*stamp)))) {
        return state.slots;
    }
    state.read_stamp = stamp;
    state.settled = stamp && settled(*stamp);
    state.own_stamp = false;
    return this->reread(state, folder, drive_root);
}

const FolderSlots& DirectoryIndex::reread(Folder& state, const fs::path& folder,
                                          const fs::path& drive_root) {
    std::map<std::string, HostKind> fresh = visible_host_entries(folder, drive_root);
    entries_read_ += fresh.size();
    std::set<std::string> taken;
    for (size_t slot = 0; slot < state.slots.size(); ++slot) {
        std::optional<IndexedEntry>& entry = state.slots[slot];
        if (!entry) {
            continue;
        }
        auto host = fresh.find(entry->host_name);
        if (host == fresh.end()) {
            clear(state, slot);
            continue;
        }
        entry->is_directory = host->second.is_directory;
        entry->listed = host->second.listed;
        taken.insert(entry->dos_name);
        fresh.erase(host);
    }
    // New entries fill the free slots in order, then go at the end.
    for (IndexedEntry& entry : name_new_entries(fresh, taken)) {
        place(state, std::move(entry));
    }
    return state.slots;
}

std::optional<IndexedEntry> DirectoryIndex::find(const fs::path& folder, const fs::path& drive_root,
                                                 std::string_view dos_name) {
    slots(folder, drive_root);
    const Folder& state = folder_state(folder);
    auto it = state.by_dos_name.find(std::string(dos_name));
    return it == state.by_dos_name.end() ? std::nullopt : state.slots[it->second];
}

std::optional<IndexedEntry> DirectoryIndex::find_host(const fs::path& folder,
                                                      const fs::path& drive_root,
                                                      std::string_view host_name) {
    slots(folder, drive_root);
    const Folder& state = folder_state(folder);
    std::optional<size_t> slot = slot_of(state, host_name);
    return slot ? state.slots[*slot] : std::nullopt;
}

void DirectoryIndex::added(const fs::path& folder, IndexedEntry entry) {
    Folder& state = folder_state(folder);
    place(state, std::move(entry));
    note_own_change(state, folder);
}

void DirectoryIndex::removed(const fs::path& folder, std::string_view host_name, mode_t mode) {
    Folder& state = folder_state(folder);
    if (std::optional<size_t> slot = slot_of(state, host_name)) {
        const IndexedEntry& entry = *state.slots[*slot];
        state.former.insert_or_assign(entry.dos_name,
                                      FormerEntry{entry.host_name, mode, entry.is_directory});
        clear(state, *slot);
    }
    note_own_change(state, folder);
}

void DirectoryIndex::renamed(const fs::path& folder, std::string_view old_host_name, mode_t mode,
                             IndexedEntry entry) {
    Folder& state = folder_state(folder);
    if (std::optional<size_t> slot = slot_of(state, old_host_name)) {
        const IndexedEntry& old = *state.slots[*slot];
        state.former.insert_or_assign(old.dos_name,
                                      FormerEntry{old.host_name, mode, old.is_directory});
        clear(state, *slot);
        fill(state, *slot, std::move(entry));
    } else {
        place(state, std::move(entry));
    }
    note_own_change(state, folder);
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
