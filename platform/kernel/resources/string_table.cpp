/*
 * Finds a string by stepping over the length bytes of its block from slot 0, as slots have no
 * fixed size.
 */
#include "kernel/resources/string_table.h"

#include "kernel/resources/resource_image_format.h"

namespace platform {

namespace {
constexpr uint16_t strings_per_block = 16;
}  // namespace

std::optional<std::string_view> StringTable::find(uint16_t id) const {
    // Id 37 gives block 3, slot 5; id 65535 gives block 4096, so the cast loses nothing.
    const auto block_number = static_cast<uint16_t>(id / strings_per_block + 1);
    const ResourceEntry* block =
        resources_.find(ResourceKey(resource_type::string), ResourceKey(block_number));
    if (block == nullptr) {
        return std::nullopt;
    }
    const std::span<const std::byte> bytes = block->data;
    size_t at = 0;
    for (uint16_t slot = 0;; ++slot) {
        if (at >= bytes.size()) {
            return std::nullopt;
        }
        const size_t length = std::to_integer<size_t>(bytes[at]);
        if (at + 1 + length > bytes.size()) {
            return std::nullopt;
        }
        if (slot == id % strings_per_block) {
            if (length == 0) {
                return std::nullopt;
            }
            // The view points into the block's data and has no terminator, so callers must use its
            // length.
            return std::string_view(reinterpret_cast<const char*>(bytes.data()) + at + 1, length);
        }
        at += 1 + length;
    }
}

}  // namespace platform
