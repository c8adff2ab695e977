// The resources of loaded modules as the API sees them: the parsed directory of each module's
// image, and HRSRC handles naming one entry of one module.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "kernel/resources/resource_directory.h"
#include "win16/types.h"

namespace platform {

class Session;
class ModuleRegistry;

class ModuleResources {
  public:
    explicit ModuleResources(Session& session);
    ~ModuleResources();

    // The directory of a loaded module, or null for an unknown handle or a module without
    // (valid) resources.
    const ResourceDirectory* directory(HINSTANCE module);
    HRSRC find(HINSTANCE module, const ResourceKey& type, const ResourceKey& name);
    // The entry a handle names, if it belongs to that module and the module is still loaded.
    const ResourceEntry* entry(HINSTANCE module, HRSRC resource);

  private:
    struct Parsed {
        std::span<const std::byte> image;
        std::optional<ResourceDirectory> directory;
    };
    struct Handle {
        HINSTANCE module;
        const std::byte* image;
        size_t index;
    };

    Session& session_;
    ModuleRegistry& modules_;
    std::map<uint16_t, Parsed> parsed_;  // by module handle, re-read when its image changed
    std::map<std::pair<uint16_t, size_t>, uint16_t> handles_by_entry_;
    std::map<uint16_t, std::unique_ptr<Handle>> handles_;
};

}  // namespace platform
