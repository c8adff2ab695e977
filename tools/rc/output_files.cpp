#include "output_files.h"

#include <fstream>
#include <stdexcept>

namespace rc {

namespace {

constexpr int bytes_per_line = 16;

std::string escaped_for_make(const std::string& path) {
    std::string escaped;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') {
            escaped += '\\';
        } else if (c == '$') {
            escaped += '$';
        }
        escaped += c;
    }
    return escaped;
}

}  // namespace

std::string image_source(std::span<const std::byte> image, std::string_view script_name) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text = "// Resource image compiled by velora_rc from " + std::string(script_name) +
                       ". Do not edit.\n\n";
    text +=
        "extern \"C\" __attribute__((visibility(\"default\"))) const unsigned char "
        "velora_module_resources[] = {";
    for (size_t i = 0; i < image.size(); ++i) {
        text += i % bytes_per_line == 0 ? "\n    " : " ";
        const auto byte = std::to_integer<unsigned>(image[i]);
        text += "0x";
        text += hex[byte >> 4];
        text += hex[byte & 0xF];
        text += ',';
    }
    text += "\n};\n\n";
    text +=
        "extern \"C\" __attribute__((visibility(\"default\"))) const unsigned long "
        "velora_module_resources_size = sizeof(velora_module_resources);\n";
    return text;
}

std::string depfile(const std::filesystem::path& target,
                    const std::vector<std::filesystem::path>& dependencies) {
    std::string text = escaped_for_make(target.string()) + ":";
    for (const auto& dependency : dependencies) {
        text += " \\\n  " + escaped_for_make(std::filesystem::absolute(dependency).string());
    }
    return text + "\n";
}

void write_file_atomically(const std::filesystem::path& path, std::string_view contents) {
    auto temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.close();
        if (!out) {
            throw std::runtime_error("cannot write '" + temporary.string() + "'");
        }
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace rc
