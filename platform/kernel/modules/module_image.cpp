/*
 * Loads a module as a shared object and gives access to its definition, exports and resources. A
 * load checks the file's signature, maps a private copy, looks up the known symbols and passes the
 * loader handle to an image object that closes it. Definition, exports and resources point into
 * the mapped object, so they must not be used after the image is destroyed. Failures come back as
 * null or an empty optional with the reason in the error string.
 */
#include "kernel/modules/module_image.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <array>
#include <atomic>
#include <cstring>
#include <fstream>

namespace platform {

namespace {

// The loader knows a shared object by its path: every load goes through a copy under a name
// never used before in this process, so it shares nothing with other loads of the same file.
// The copy and its own temporary folder are removed as soon as it is mapped, so that a session
// leaves nothing behind in the temporary directory, however it ends.
class PrivateCopy {
  public:
    PrivateCopy(const std::filesystem::path& file, std::string& error) {
        // The counter keeps names distinct even if the system picks the name of a folder already
        // removed.
        static std::atomic<uint64_t> counter{0};
        std::error_code failure;
        std::filesystem::path temporary = std::filesystem::temp_directory_path(failure);
        std::string pattern = (temporary / "velora-modules-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the string must be writable and
        // afterwards holds the real folder name.
        if (failure || !mkdtemp(pattern.data())) {
            error = "cannot create a folder for module copies in the temporary directory " +
                    temporary.string() + " (see TMPDIR)";
            return;
        }
        // The folder is stored before the copy is tried, so the destructor removes it even when
        // copying fails.
        folder_ = pattern;
        path_ = folder_ / (std::to_string(++counter) + "-" + file.filename().string());
        if (!std::filesystem::copy_file(file, path_, failure)) {
            error = "cannot copy " + file.string() + ": " + failure.message();
            // An empty path is how the caller learns of the failure.
            path_.clear();
        }
    }
    ~PrivateCopy() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
};

}  // namespace

bool is_module_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 4> magic{};
    in.read(magic.data(), magic.size());
    // A file that is missing or shorter than 4 bytes fails the count. The literal is split because
    // E is a hex digit and would otherwise be read as part of the escape.
    return in.gcount() == 4 && std::memcmp(magic.data(),
                                           "\x7f"
                                           "ELF",
                                           4) == 0;
}

std::unique_ptr<ModuleImage> ModuleImage::load(const std::filesystem::path& file,
                                               std::string& error) {
    if (!is_module_file(file)) {
        error = file.string() + " is not a module";
        return nullptr;
    }
    // The copy is deleted when this function returns; the mapping stays usable because the system
    // keeps the file's contents while they are mapped.
    PrivateCopy copy(file, error);
    if (copy.path().empty()) {
        return nullptr;
    }
    // RTLD_NOW makes an unresolved function fail here rather than at its first call, and
    // RTLD_LOCAL keeps the module's symbols from resolving those of later loads.
    void* handle = dlopen(copy.path().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = dlerror();
        return nullptr;
    }
    auto* definition = static_cast<const MODULEDEFINITION*>(dlsym(handle, "velora_module"));
    if (!definition) {
        // No image owns the handle yet, so it has to be closed by hand on this path.
        dlclose(handle);
        error = file.string() + " has no module definition";
        return nullptr;
    }
    std::span<const std::byte> resources;
    auto* image = static_cast<const std::byte*>(dlsym(handle, "velora_module_resources"));
    auto* size = static_cast<const unsigned long*>(dlsym(handle, "velora_module_resources_size"));
    // Resources are optional: unless both symbols exist the span stays empty and the load still
    // succeeds.
    if (image && size) {
        resources = {image, static_cast<size_t>(*size)};
    }
    return std::make_unique<ModuleImage>(handle, definition, resources);
}

std::optional<std::vector<std::byte>> read_module_resources(const std::filesystem::path& file,
                                                            std::string& error) {
    std::unique_ptr<ModuleImage> image = ModuleImage::load(file, error);
    if (!image) {
        return std::nullopt;
    }
    // The bytes are copied because the image, and the mapping under its span, goes away on return.
    // A module without resources gives an empty vector, not an empty optional. Loading also runs
    // the module's static initialisers.
    return std::vector<std::byte>(image->resources().begin(), image->resources().end());
}

ModuleImage::ModuleImage(void* handle, const MODULEDEFINITION* definition,
                         std::span<const std::byte> resources)
    : handle_(handle), definition_(definition), resources_(resources) {}

ModuleImage::~ModuleImage() {
    dlclose(handle_);
}

FARPROC ModuleImage::export_by_name(std::string_view name) const {
    for (WORD i = 0; i < definition_->export_count; ++i) {
        const EXPORTENTRY& entry = definition_->exports[i];
        // Comparing lengths first stops a prefix from matching and keeps the case-blind comparison
        // within the view, which may lack a terminator. Entries without a name are skipped and can
        // be reached by ordinal.
        if (entry.name && name.size() == std::strlen(entry.name) &&
            strncasecmp(entry.name, name.data(), name.size()) == 0) {
            return entry.proc;
        }
    }
    return nullptr;
}

FARPROC ModuleImage::export_by_ordinal(WORD ordinal) const {
    for (WORD i = 0; i < definition_->export_count; ++i) {
        // The ordinal is compared with the stored field, not used as an index, so the table may
        // have gaps or any order; the first match wins.
        if (definition_->exports[i].ordinal == ordinal) {
            return definition_->exports[i].proc;
        }
    }
    return nullptr;
}

}  // namespace platform
