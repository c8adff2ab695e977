/*
 * Hands out cursor handles and remembers what each one stands for. A standard cursor is found by
 * id and a module's by module and resource, so asking again returns the same handle; the reverse
 * maps lead from a handle back to its shape or image. Handles live until the destructor releases
 * them.
 */
#include "user/cursor/cursors.h"

#include <algorithm>
#include <array>

#include "kernel/core/session.h"
#include "kernel/resources/module_resources.h"
#include "win16/resource.h"

namespace platform {

namespace {

constexpr WORD arrow = 32512;
constexpr std::array<WORD, 11> standard_ids{32512, 32513, 32514, 32515, 32516, 32640,
                                            32641, 32642, 32643, 32644, 32645};

}  // namespace

// standard() fills the maps, so current_ must stay declared after them and after session_.
Cursors::Cursors(Session& session) : session_(session), current_(standard(arrow)) {}

Cursors::~Cursors() {
    for (const auto& [id, cursor] : standard_) {
        session_.handles().release(cursor.value());
    }
    for (const auto& [resource, cursor] : module_cursors_) {
        session_.handles().release(cursor.handle.value());
    }
}

HCURSOR Cursors::standard(WORD id) {
    if (std::ranges::find(standard_ids, id) == standard_ids.end()) {
        return HCURSOR();
    }
    auto [it, fresh] = standard_.try_emplace(id);
    if (fresh) {
        // The handle is given the address of the map's own element, which std::map keeps in place
        // as others are added.
        it->second = HCURSOR(session_.handles().allocate(HandleType::Cursor, &it->second));
        shapes_[it->second.value()] = id;
    }
    return it->second;
}

HCURSOR Cursors::from_module(HINSTANCE module, LPCSTR name) {
    HRSRC found = FindResource(module, name, RT_GROUP_CURSOR);
    auto resource = std::pair(module.value(), found.value());
    if (auto it = module_cursors_.find(resource); found && it != module_cursors_.end()) {
        return it->second.handle;
    }
    auto& resources = session_.service<ModuleResources>();
    const ResourceEntry* group = resources.entry(module, found);
    const ResourceDirectory* directory = resources.directory(module);
    std::optional<CursorImage> image =
        group && directory ? cursor_from_group(*directory, group->data) : std::nullopt;
    if (!image) {
        return HCURSOR();
    }
    // The entry is made before the handle because the handle needs its address; if allocation
    // fails, the entry is taken out again so that a later call does not find an empty one.
    ModuleCursor& cursor = module_cursors_[resource];
    cursor.handle = HCURSOR(session_.handles().allocate(HandleType::Cursor, &cursor));
    if (!cursor.handle) {
        module_cursors_.erase(resource);
        return HCURSOR();
    }
    cursor.module = module;
    cursor.image = *image;
    by_handle_[cursor.handle.value()] = &cursor;
    return cursor.handle;
}

const ModuleCursor* Cursors::module_cursor(HCURSOR cursor) const {
    auto it = by_handle_.find(cursor.value());
    return it == by_handle_.end() ? nullptr : it->second;
}

std::optional<HCURSOR> Cursors::set_current(HCURSOR cursor) {
    // 0 is accepted as no cursor. The result is the previous cursor, which may itself be 0, so
    // nullopt alone means refusal.
    if (cursor && session_.handles().type_of(cursor.value()) != HandleType::Cursor) {
        return std::nullopt;
    }
    return std::exchange(current_, cursor);
}

std::optional<WORD> Cursors::shape_of(HCURSOR cursor) const {
    auto it = shapes_.find(cursor.value());
    if (!cursor || it == shapes_.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace platform
