/*
 * Sorts a host file into module, icon file or neither when it is constructed, and keeps its bytes
 * for later calls. A module's group icons are gathered once in directory order, and count and icon
 * both work from that list. An icon file counts as a single icon.
 */
#include "ext/shell/icon_file.h"

#include <array>
#include <fstream>
#include <iterator>

#include "gdi/icon/icon_directory.h"
#include "gdi/icon/icon_sources.h"
#include "kernel/modules/module_image.h"

namespace platform::shell {

namespace {

constexpr uint16_t group_icon_type = 14;  // RT_GROUP_ICON

// The whole file when it starts like an icon directory (words 0 and 1), otherwise nothing.
std::vector<std::byte> read_icon_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 4> start{};
    in.read(start.data(), start.size());
    // The words 0 and 1 are stored low byte first as 00 00 01 00. A file that is shorter or could
    // not be opened fails the length test.
    if (in.gcount() != 4 || start != std::array<char, 4>{0, 0, 1, 0}) {
        return {};
    }
    // Goes back to the start because the directory readers need the four bytes just tested.
    in.seekg(0);
    std::vector<char> text{std::istreambuf_iterator<char>(in), {}};
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return {first, first + text.size()};
}

}  // namespace

IconFile::IconFile(const std::filesystem::path& host_file) {
    if (is_module_file(host_file)) {
        std::string error;
        std::optional<std::vector<std::byte>> image = read_module_resources(host_file, error);
        if (!image) {
            return;
        }
        // Set before the directory is parsed, so a module whose resources cannot be parsed remains
        // a module, with no icons.
        kind_ = Kind::Module;
        bytes_ = std::move(*image);
        resources_ = ResourceDirectory::parse(bytes_);
        if (resources_) {
            for (const ResourceEntry& entry : resources_->entries()) {
                if (entry.type_number == group_icon_type) {
                    // These pointers refer to entries owned by resources_, so it must not be
                    // replaced while groups_ is in use.
                    groups_.push_back(&entry);
                }
            }
        }
        return;
    }
    // A damaged icon file is still an icon file: it has no usable icon.
    bytes_ = read_icon_file(host_file);
    if (!bytes_.empty()) {
        kind_ = Kind::IconFile;
    }
}

size_t IconFile::count() const {
    switch (kind_) {
        case Kind::IconFile:
            // The sizes and depths in one ICO file are forms of the same icon, so a readable
            // directory counts as 1.
            return gdi::read_ico_directory(bytes_) ? 1 : 0;
        case Kind::Module:
            return groups_.size();
        case Kind::Neither:
            return 0;
    }
    return 0;
}

std::optional<gdi::IconPicture> IconFile::icon(size_t index, int screen_bits) const {
    // This also guards the dereference below: groups_ has entries only when resources_ was parsed,
    // and a file of neither kind has a count of 0.
    if (index >= count()) {
        return std::nullopt;
    }
    if (kind_ == Kind::IconFile) {
        return gdi::icon_from_ico_file(bytes_, screen_bits);
    }
    return gdi::icon_from_group(*resources_, groups_[index]->data, screen_bits);
}

}  // namespace platform::shell
