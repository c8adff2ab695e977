/*
 * Gathers resources and table strings while a script is read, then turns the strings into
 * resources as well. Each add checks for a clash before it stores anything, so a refused entry
 * leaves the set as it was. Strings wait in a map sorted by id until take() packs them into blocks
 * of 16 and sends those through the same duplicate check.
 */
#include "resource_set.h"

#include <algorithm>

#include "kernel/resources/resource_image_format.h"
#include "little_endian.h"

namespace rc {

namespace {

constexpr uint16_t strings_per_block = 16;
constexpr size_t max_string_length = 255;  // one length byte

// Blocks are numbered from 1: ids 0 to 15 fall in block 1, id 16 starts block 2, and id 65535
// lands in block 4096.
uint16_t block_of(uint16_t string_id) {
    return static_cast<uint16_t>(string_id / strings_per_block + 1);
}

std::vector<Resource> string_blocks(const std::map<uint16_t, TableString>& strings) {
    std::vector<Resource> blocks;
    auto next = strings.begin();
    while (next != strings.end()) {
        const uint16_t block = block_of(next->first);
        ByteWriter out;
        // The ids are counted in 32 bits because the last block runs from 65520 up to 65536, a
        // bound that a 16-bit counter could not reach.
        const uint32_t first_id = (uint32_t{block} - 1) * strings_per_block;
        for (uint32_t id = first_id; id < first_id + strings_per_block; ++id) {
            const auto found = strings.find(static_cast<uint16_t>(id));
            const std::string_view text =
                found == strings.end() ? std::string_view() : std::string_view(found->second.text);
            // An id without a string still takes its zero length byte, since an entry is found
            // only by its position in the block.
            out.u8(static_cast<uint8_t>(text.size()));
            out.chars(text);
        }
        blocks.push_back({platform::resource_type::string, block, out.take(), next->second.where});
        // Skips the strings just written, so a block is made once and blocks without strings are
        // not made.
        while (next != strings.end() && block_of(next->first) == block) {
            ++next;
        }
    }
    return blocks;
}

}  // namespace

void ResourceSet::add(Resource resource) {
    const auto same = std::ranges::find_if(resources_, [&](const Resource& other) {
        return other.type == resource.type && other.name == resource.name;
    });
    if (same != resources_.end()) {
        throw CompileError(resource.where, "resource " + describe(resource.name) + " of type " +
                                               describe(resource.type) + " is already defined at " +
                                               same->where.file + ":" +
                                               std::to_string(same->where.line));
    }
    resources_.push_back(std::move(resource));
}

void ResourceSet::add_string(uint16_t id, std::string text, const SourceLocation& where) {
    if (const auto same = strings_.find(id); same != strings_.end()) {
        throw CompileError(where, "string " + std::to_string(id) + " is already defined at " +
                                      same->second.where.file + ":" +
                                      std::to_string(same->second.where.line));
    }
    // The table stores a length per id and 0 means "no string", so an empty text could never
    // be read back as such.
    if (text.empty()) {
        throw CompileError(where, "string " + std::to_string(id) +
                                      " is empty; an empty entry reads as a missing string");
    }
    // A length of 256 would wrap to 0 in the length byte.
    if (text.size() > max_string_length) {
        throw CompileError(where, "string " + std::to_string(id) + " is longer than 255 bytes");
    }
    strings_.emplace(id, TableString{std::move(text), where});
}

std::vector<Resource> ResourceSet::take() {
    // Going through add() refuses a block whose number the script already used for a resource of
    // the string type.
    for (Resource& block : string_blocks(strings_)) {
        add(std::move(block));
    }
    strings_.clear();
    return std::move(resources_);
}

}  // namespace rc
