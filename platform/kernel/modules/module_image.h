// One loaded copy of a module file: the shared object mapped privately, its definition and its
// compiled resources. Each program instance gets its own copy, so its static data is its own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/module.h"

namespace platform {

class ModuleImage {
  public:
    // Loads a private copy of the file; null with a reason when it is not one of our modules.
    static std::unique_ptr<ModuleImage> load(const std::filesystem::path& file, std::string& error);
    ModuleImage(void* handle, const MODULEDEFINITION* definition,
                std::span<const std::byte> resources);
    ~ModuleImage();
    ModuleImage(const ModuleImage&) = delete;
    ModuleImage& operator=(const ModuleImage&) = delete;

    const MODULEDEFINITION& definition() const { return *definition_; }
    std::span<const std::byte> resources() const { return resources_; }
    FARPROC export_by_name(std::string_view name) const;
    FARPROC export_by_ordinal(WORD ordinal) const;

  private:
    void* handle_;
    const MODULEDEFINITION* definition_;
    std::span<const std::byte> resources_;
};

// A copy of the compiled resources of a module file, read without starting the module (it is
// mapped for the copy and unmapped again); nothing, with a reason, when it is not one of our
// modules.
std::optional<std::vector<std::byte>> read_module_resources(const std::filesystem::path& file,
                                                            std::string& error);

// Whether the file is a shared object at all (programs that are not ours: batch files, DOS
// programs, data).
bool is_module_file(const std::filesystem::path& file);

}  // namespace platform
