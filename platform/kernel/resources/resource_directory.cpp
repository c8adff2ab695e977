/*
 * Reads a resource image into a list of entries and looks entries up by type and name. `parse`
 * checks the header first, because `read_entry` and the integer readers index the bytes without
 * checks of their own and rely on the size test made there. Then each entry is validated and the
 * list is searched for duplicates; one bad entry rejects the whole image. `find` can therefore
 * stop at the first match.
 */
#include "kernel/resources/resource_directory.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "kernel/resources/resource_image_format.h"

namespace platform {

namespace {

namespace format = resource_image;

// Reads two bytes, the low one first; the caller makes sure that `offset + 1` is inside the span.
uint16_t read_u16(std::span<const std::byte> bytes, size_t offset) {
    return static_cast<uint16_t>(std::to_integer<unsigned>(bytes[offset]) |
                                 std::to_integer<unsigned>(bytes[offset + 1]) << 8);
}

uint32_t read_u32(std::span<const std::byte> bytes, size_t offset) {
    return read_u16(bytes, offset) | static_cast<uint32_t>(read_u16(bytes, offset + 2)) << 16;
}

// A length-prefixed name at offset; nullopt when it is empty or runs past the image.
std::optional<std::string_view> read_name(std::span<const std::byte> image, uint32_t offset) {
    if (offset >= image.size()) {
        return std::nullopt;
    }
    const size_t length = std::to_integer<size_t>(image[offset]);
    // The length byte takes one place itself: a name of 4 characters at offset 100 needs an image
    // of at least 105 bytes.
    if (length == 0 || size_t{offset} + 1 + length > image.size()) {
        return std::nullopt;
    }
    return std::string_view(reinterpret_cast<const char*>(image.data()) + offset + 1, length);
}

bool header_is_valid(std::span<const std::byte> image) {
    if (image.size() < format::header_size) {
        return false;
    }
    for (size_t i = 0; i < format::magic.size(); ++i) {
        if (image[i] != static_cast<std::byte>(format::magic[i])) {
            return false;
        }
    }
    const size_t count = read_u16(image, 6);
    return read_u16(image, 4) == format::version &&
           format::header_size + count * format::entry_size <= image.size();
}

std::optional<ResourceEntry> read_entry(std::span<const std::byte> image, size_t index) {
    const size_t at = format::header_size + index * format::entry_size;
    ResourceEntry entry{};
    entry.type_number = read_u16(image, at + format::entry_field::type_ordinal);
    entry.ordinal = read_u16(image, at + format::entry_field::name_ordinal);
    const uint32_t type_name_offset = read_u32(image, at + format::entry_field::type_name_offset);
    const uint32_t name_offset = read_u32(image, at + format::entry_field::name_offset);
    // Held in 64 bits so that offset plus size cannot wrap: 0xFFFFFFF0 + 0x20 would be 0x10 in 32
    // bits and pass the size test.
    const uint64_t data_offset = read_u32(image, at + format::entry_field::data_offset);
    const uint64_t data_size = read_u32(image, at + format::entry_field::data_size);
    // The type is given by a number or by a name, exactly one: both zero and both nonzero are
    // refused. The ordinal must be nonzero even for an entry with a name.
    if (entry.ordinal == 0 || (entry.type_number == 0) != (type_name_offset != 0) ||
        data_offset + data_size > image.size()) {
        return std::nullopt;
    }
    if (type_name_offset != 0) {
        const auto type_name = read_name(image, type_name_offset);
        if (!type_name) {
            return std::nullopt;
        }
        entry.type_name = *type_name;
    }
    if (name_offset != 0) {
        const auto name = read_name(image, name_offset);
        if (!name) {
            return std::nullopt;
        }
        entry.name = *name;
    }
    entry.data = image.subspan(static_cast<size_t>(data_offset), static_cast<size_t>(data_size));
    return entry;
}

// Two entries of one type with the same ordinal or name would make a lookup ambiguous.
bool has_duplicates(const std::vector<ResourceEntry>& entries) {
    std::set<std::tuple<uint16_t, std::string, uint16_t>> ordinals;
    std::set<std::tuple<uint16_t, std::string, std::string>> names;
    for (const ResourceEntry& entry : entries) {
        const std::string type_name = to_ascii_upper(entry.type_name);
        if (!ordinals.emplace(entry.type_number, type_name, entry.ordinal).second) {
            return true;
        }
        // Entries without a name are left out, as two of one type would otherwise collide on the
        // empty name.
        if (!entry.name.empty() &&
            !names.emplace(entry.type_number, type_name, to_ascii_upper(entry.name)).second) {
            return true;
        }
    }
    return false;
}

bool matches(const ResourceKey& key, uint16_t number, std::string_view name) {
    if (const auto wanted = key.number()) {
        // Zero matches nothing. Entries with a named type have type number 0, so a numeric key of
        // 0 would otherwise match them all.
        return *wanted != 0 && *wanted == number;
    }
    return key.names(name);
}

}  // namespace

std::optional<ResourceDirectory> ResourceDirectory::parse(std::span<const std::byte> image) {
    if (!header_is_valid(image)) {
        return std::nullopt;
    }
    const size_t count = read_u16(image, 6);
    std::vector<ResourceEntry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        auto entry = read_entry(image, i);
        if (!entry) {
            return std::nullopt;
        }
        entries.push_back(*entry);
    }
    if (has_duplicates(entries)) {
        return std::nullopt;
    }
    return ResourceDirectory(std::move(entries));
}

const ResourceEntry* ResourceDirectory::find(const ResourceKey& type,
                                             const ResourceKey& name) const {
    const auto found = std::ranges::find_if(entries_, [&](const ResourceEntry& entry) {
        return matches(type, entry.type_number, entry.type_name) &&
               matches(name, entry.ordinal, entry.name);
    });
    // The pointer leads into `entries_`, so it is valid only as long as this directory;
    // `ModuleResources::find` subtracts the list's start from it to get the index.
    return found == entries_.end() ? nullptr : &*found;
}

}  // namespace platform
