// Whether a host path lies inside a folder (or is the folder), compared component by component so
// that "/a/bc" is not inside "/a/b".
#pragma once

#include <algorithm>
#include <filesystem>

namespace platform {

inline bool path_within(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto mismatch = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return mismatch.first == folder.end();
}

}  // namespace platform
