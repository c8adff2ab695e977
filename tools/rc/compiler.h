// Compiles one resource script into a module's resource image.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace rc {

struct CompiledScript {
    std::vector<std::byte> image;
    // The script, every header it included and every binary file it named.
    std::vector<std::filesystem::path> dependencies;
};

// Throws CompileError ("file:line: message") for a fault in the script or its files.
CompiledScript compile_script(const std::filesystem::path& script,
                              const std::vector<std::filesystem::path>& include_dirs = {});

}  // namespace rc
