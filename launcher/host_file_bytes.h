// A host file's bytes, for the launcher's host-side tools (compress, expand, mkdisks).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace launcher {

// The whole regular file, or nothing when it is no regular file or cannot be read.
inline std::optional<std::vector<uint8_t>> read_host_file(const std::filesystem::path& path) {
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        return std::nullopt;
    }
    return data;
}

}  // namespace launcher
