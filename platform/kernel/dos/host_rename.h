// Renames a host entry without ever replacing one already at the new path, even one DOS does not
// see (a link that leads out of the drive, a pipe): DOS never renames over an existing name.
#pragma once

#include <filesystem>

namespace platform {

bool rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace platform
