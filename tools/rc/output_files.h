// What velora_rc writes: the C++ source that links the image into a module, and a depfile
// that tells Ninja which files the output depends on.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

std::string image_source(std::span<const std::byte> image, std::string_view script_name);
std::string depfile(const std::filesystem::path& target,
                    const std::vector<std::filesystem::path>& dependencies);

// Writes through a temporary file and a rename, so a reader never sees half a file.
void write_file_atomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace rc
