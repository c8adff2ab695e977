/*
 * Keeps icons in a map keyed by handle, with the numbers reserved in the session's handle table.
 * Ordinary icons belong to a task and go when destroyed or when that task ends. Shared ones come
 * from system_icon and stay until the table itself goes. The table observes the scheduler from
 * constructor to destructor, so the session must outlive it.
 */
#include "gdi/icon/icon_table.h"

#include <cstdio>

#include "gdi/icon/system_icons.h"
#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"

namespace platform::gdi {

IconTable::IconTable(Session& session) : session_(session) {
    session.scheduler().add_observer(this);
}

IconTable::~IconTable() {
    session_.scheduler().remove_observer(this);
    for (const auto& [handle, entry] : icons_) {
        session_.handles().release(handle);
    }
}

HICON IconTable::add(IconPicture picture, TaskId owner, bool shared) {
    // The handle table gets no pointer, since lookups of icons go through icons_.
    uint16_t handle = session_.handles().allocate(HandleType::Icon, nullptr);
    if (handle == 0) {
        return HICON();
    }
    icons_.emplace(handle, Entry{std::move(picture), owner, shared});
    return HICON(handle);
}

HICON IconTable::adopt(IconPicture picture) {
    return add(std::move(picture), current_task_id(), false);
}

// The pointer survives adding or removing other icons, as map nodes do not move, but ends when
// this icon is released.
const IconPicture* IconTable::find(HICON icon) const {
    auto it = icons_.find(icon.value());
    return it == icons_.end() ? nullptr : &it->second.picture;
}

IconTable::DestroyResult IconTable::destroy(HICON icon) {
    auto it = icons_.find(icon.value());
    if (it == icons_.end()) {
        return DestroyResult::NotFound;
    }
    if (it->second.shared) {
        return DestroyResult::Shared;
    }
    // The key is passed by value, so release can erase the entry it came from.
    release(it->first);
    return DestroyResult::Destroyed;
}

void IconTable::release(uint16_t handle) {
    session_.handles().release(handle);
    icons_.erase(handle);
}

HICON IconTable::system_icon(uint16_t id) {
    auto known = system_icons_.find(id);
    if (known != system_icons_.end()) {
        return HICON(known->second);
    }
    std::optional<IconPicture> picture = draw_system_icon(id);
    if (!picture) {
        return HICON();
    }
    HICON icon = add(std::move(*picture), 0, true);
    // Only a success is remembered, so a call that found no free handle is tried again next time.
    // Remembered handles do not go stale, because destroy refuses shared icons.
    if (icon) {
        system_icons_.emplace(id, icon.value());
    }
    return icon;
}

size_t IconTable::live_count(std::optional<TaskId> task) const {
    size_t count = 0;
    for (const auto& [handle, entry] : icons_) {
        if (!entry.shared && (!task || entry.owner == *task)) {
            ++count;
        }
    }
    return count;
}

void IconTable::task_ended(TaskId task, std::vector<Leak>& leaks) {
    // Handles are collected first: release erases from icons_, which would break the loop running
    // over it.
    std::vector<uint16_t> owned;
    for (const auto& [handle, entry] : icons_) {
        if (!entry.shared && entry.owner == task) {
            char text[48];
            std::snprintf(text, sizeof text, "icon 0x%04X (%d x %d)", handle, entry.picture.width,
                          entry.picture.height);
            leaks.push_back({"icon", text});
            owned.push_back(handle);
        }
    }
    for (uint16_t handle : owned) {
        release(handle);
    }
}

}  // namespace platform::gdi
