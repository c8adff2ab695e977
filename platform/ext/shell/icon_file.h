// A file as a source of icons: an ICO file (any file starting with the icon directory words 0
// and 1) holds one icon, unless it is damaged; one of our module files holds its icon resources
// in order; any other file none.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "gdi/icon/icon_picture.h"
#include "kernel/resources/resource_directory.h"

namespace platform::shell {

class IconFile {
  public:
    enum class Kind : uint8_t { Neither, IconFile, Module };

    explicit IconFile(const std::filesystem::path& host_file);
    IconFile(const IconFile&) = delete;
    IconFile& operator=(const IconFile&) = delete;

    Kind kind() const { return kind_; }
    size_t count() const;
    // Nothing when there is no icon at that index or it cannot be decoded.
    std::optional<gdi::IconPicture> icon(size_t index, int screen_bits) const;

  private:
    Kind kind_ = Kind::Neither;
    std::vector<std::byte> bytes_;  // the ICO file, or the module's resource image
    std::optional<ResourceDirectory> resources_;
    std::vector<const ResourceEntry*> groups_;
};

}  // namespace platform::shell
