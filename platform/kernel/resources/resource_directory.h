// The resources of one module, read from its compiled resource image (layout in
// resource_image_format.h). Parsing checks every offset and size, so a malformed image is
// refused as a whole and lookups never read outside it. The directory refers into the image,
// which must outlive it (a module's image lives as long as the module is loaded).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "kernel/resources/resource_key.h"

namespace platform {

struct ResourceEntry {
    uint16_t type_number;        // 0 when the type is named
    std::string_view type_name;  // empty when the type is numbered
    uint16_t ordinal;            // every resource has one, named ones too
    std::string_view name;       // empty when the resource has only its ordinal
    std::span<const std::byte> data;
};

class ResourceDirectory {
  public:
    static std::optional<ResourceDirectory> parse(std::span<const std::byte> image);

    const ResourceEntry* find(const ResourceKey& type, const ResourceKey& name) const;
    std::span<const ResourceEntry> entries() const { return entries_; }

  private:
    explicit ResourceDirectory(std::vector<ResourceEntry> entries) : entries_(std::move(entries)) {}

    std::vector<ResourceEntry> entries_;
};

}  // namespace platform
