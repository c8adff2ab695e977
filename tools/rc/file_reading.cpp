/*
 * Reads whole files into memory, with the binary reader converting the text reader's result. An
 * empty file gives an empty value, whereas nullopt means failure, so callers must test the
 * optional and not the size.
 */
#include "file_reading.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace rc {

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    // Binary mode prevents newline translation, which would corrupt images.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<std::byte>> read_binary_file(const std::filesystem::path& path) {
    auto text = read_text_file(path);
    if (!text) {
        return std::nullopt;
    }
    std::vector<std::byte> bytes(text->size());
    std::ranges::transform(*text, bytes.begin(), [](char c) { return static_cast<std::byte>(c); });
    return bytes;
}

}  // namespace rc
