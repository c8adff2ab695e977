/*
 * Writes the image in one pass with later patches: header, a table of fixed-size entries, names,
 * then data. The entries go out with zero offsets because the positions of names and data are not
 * known until those are written. Ordinals are settled beforehand for the whole list, and table,
 * names and data all keep the order of that list.
 */
#include "image_builder.h"

#include <map>
#include <set>
#include <stdexcept>

#include "kernel/resources/resource_image_format.h"
#include "little_endian.h"

namespace rc {

namespace {

namespace format = platform::resource_image;

// Explicit numbers are collected first, so a named resource cannot take a number that appears
// later in the script. With A, 1, 3 and B of one type, A gets 2 and B gets 4. Types are counted
// separately.
std::vector<uint16_t> assign_ordinals(const std::vector<Resource>& resources) {
    std::vector<uint16_t> ordinals(resources.size(), 0);
    std::map<ResourceId, std::set<uint16_t>> taken_by_type;
    for (size_t i = 0; i < resources.size(); ++i) {
        if (const auto* number = std::get_if<uint16_t>(&resources[i].name)) {
            ordinals[i] = *number;
            taken_by_type[resources[i].type].insert(*number);
        }
    }
    for (size_t i = 0; i < resources.size(); ++i) {
        // Here 0 marks a resource that has no number yet.
        if (ordinals[i] != 0) {
            continue;
        }
        auto& taken = taken_by_type[resources[i].type];
        // Being 32 bits wide, the candidate can reach 65536, which shows that all numbers are
        // taken; a 16-bit one would wrap to 0.
        uint32_t candidate = 1;
        while (taken.contains(static_cast<uint16_t>(candidate)) && candidate <= UINT16_MAX) {
            ++candidate;
        }
        if (candidate > UINT16_MAX) {
            throw CompileError(resources[i].where, "no free number left for this resource");
        }
        ordinals[i] = static_cast<uint16_t>(candidate);
        taken.insert(ordinals[i]);
    }
    return ordinals;
}

void write_name(ByteWriter& out, const std::string& name) {
    out.u8(static_cast<uint8_t>(name.size()));
    out.chars(name);
}

}  // namespace

std::vector<std::byte> build_image(const std::vector<Resource>& resources) {
    if (resources.size() > UINT16_MAX) {
        throw std::runtime_error("a module can hold at most 65535 resources");
    }
    const std::vector<uint16_t> ordinals = assign_ordinals(resources);
    ByteWriter out;
    out.chars(std::string_view(format::magic.data(), format::magic.size()));
    out.u16(format::version);
    out.u16(static_cast<uint16_t>(resources.size()));
    for (size_t i = 0; i < resources.size(); ++i) {
        const auto* type_number = std::get_if<uint16_t>(&resources[i].type);
        // Type number 0 tells that the type has a name, whose offset is patched in below.
        out.u16(type_number ? *type_number : 0);
        out.u16(ordinals[i]);
        for (int field = 0; field < 4; ++field) {
            out.u32(0);  // offsets and size, filled in below
        }
    }
    // Patching relies on the header and each entry written above being exactly header_size and
    // entry_size bytes long; an entry here is two u16 and four u32, 20 bytes.
    const auto entry_field = [](size_t index, size_t field) {
        return format::header_size + index * format::entry_size + field;
    };
    // The offset is the buffer's size just before the name is written, counted from the start of
    // the image. Offsets of numbered types and resources stay 0.
    for (size_t i = 0; i < resources.size(); ++i) {
        if (const auto* type_name = std::get_if<std::string>(&resources[i].type)) {
            out.patch_u32(entry_field(i, format::entry_field::type_name_offset),
                          static_cast<uint32_t>(out.size()));
            write_name(out, *type_name);
        }
        if (const auto* name = std::get_if<std::string>(&resources[i].name)) {
            out.patch_u32(entry_field(i, format::entry_field::name_offset),
                          static_cast<uint32_t>(out.size()));
            write_name(out, *name);
        }
    }
    for (size_t i = 0; i < resources.size(); ++i) {
        out.patch_u32(entry_field(i, format::entry_field::data_offset),
                      static_cast<uint32_t>(out.size()));
        out.patch_u32(entry_field(i, format::entry_field::data_size),
                      static_cast<uint32_t>(resources[i].data.size()));
        out.bytes(resources[i].data);
    }
    return out.take();
}

}  // namespace rc
