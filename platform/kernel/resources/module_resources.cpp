/*
 * Hands out handles for single resource entries and turns them back into entries while the
 * module's image is unchanged. `find` and `entry` call `directory` first, so that `parsed_` holds
 * the current image when they compare against it. The session's handle table points at `Handle`
 * objects owned here, and `handles_by_entry_` lets a repeated lookup return the same number.
 */
#include "kernel/resources/module_resources.h"

#include "kernel/core/session.h"
#include "kernel/modules/module_registry.h"

namespace platform {

ModuleResources::ModuleResources(Session& session)
    : session_(session), modules_(session.service<ModuleRegistry>()) {}

ModuleResources::~ModuleResources() {
    // The session's table holds raw pointers to these objects, so their numbers are released
    // before the objects are destroyed.
    for (const auto& [value, handle] : handles_) {
        session_.handles().release(value);
    }
}

// A handle value may be reused by another module once the first is unloaded, so the cached
// directory is trusted only while the module still shows the same image.
const ResourceDirectory* ModuleResources::directory(HINSTANCE module) {
    std::span<const std::byte> image = modules_.resources(module);
    if (image.empty()) {
        return nullptr;
    }
    Parsed& parsed = parsed_[module.value()];
    // A failed parse is remembered as well: the image is stored with an empty directory, so the
    // same bad image is not parsed at each call.
    if (parsed.image.data() != image.data() || parsed.image.size() != image.size()) {
        parsed.image = image;
        parsed.directory = ResourceDirectory::parse(image);
    }
    return parsed.directory ? &*parsed.directory : nullptr;
}

HRSRC ModuleResources::find(HINSTANCE module, const ResourceKey& type, const ResourceKey& name) {
    const ResourceDirectory* resources = directory(module);
    const ResourceEntry* found = resources ? resources->find(type, name) : nullptr;
    if (!found) {
        return HRSRC();
    }
    size_t index = static_cast<size_t>(found - resources->entries().data());
    auto key = std::make_pair(module.value(), index);
    if (auto known = handles_by_entry_.find(key); known != handles_by_entry_.end()) {
        const Handle& handle = *handles_.at(known->second);
        // The same module value and index may come from an earlier image; such a handle is
        // released and a new one made.
        if (handle.image == parsed_[module.value()].image.data()) {
            return HRSRC(known->second);
        }
        session_.handles().release(known->second);
        handles_.erase(known->second);
        handles_by_entry_.erase(known);
    }
    auto handle =
        std::make_unique<Handle>(Handle{module, parsed_[module.value()].image.data(), index});
    uint16_t value = session_.handles().allocate(HandleType::Resource, handle.get());
    // Zero means no handle was given; nothing has been recorded yet, so the `Handle` is simply
    // freed on return.
    if (value == 0) {
        return HRSRC();
    }
    handles_by_entry_[key] = value;
    handles_[value] = std::move(handle);
    return HRSRC(value);
}

const ResourceEntry* ModuleResources::entry(HINSTANCE module, HRSRC resource) {
    auto* handle = session_.handles().find_as<Handle>(resource.value(), HandleType::Resource);
    const ResourceDirectory* resources = directory(module);
    // A handle made for another module or an earlier image fails here, so its index is not applied
    // to the wrong entry list.
    if (!handle || !resources || handle->module != module ||
        handle->image != parsed_[module.value()].image.data() ||
        handle->index >= resources->entries().size()) {
        return nullptr;
    }
    return &resources->entries()[handle->index];
}

}  // namespace platform
