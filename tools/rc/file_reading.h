// Whole-file reads for scripts, headers and the binary files resources are made from.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rc {

std::optional<std::string> read_text_file(const std::filesystem::path& path);
std::optional<std::vector<std::byte>> read_binary_file(const std::filesystem::path& path);

}  // namespace rc
