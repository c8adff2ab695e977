/*
 * Finds the saver modules of a folder, loads each briefly to copy its description, and picks one
 * of the enabled ones from a seed.
 */
#include "standins/velora/saver/saver_catalog.h"

#include <algorithm>
#include <random>

namespace velora_host {

namespace {

std::vector<std::string> saver_files(const std::string& dos_folder) {
    std::vector<std::string> files;
    find_t found{};
    // The folder must end in its backslash, as the pattern is simply appended.
    std::string pattern = dos_folder + "*.SAV";
    for (int status = dos_findfirst(pattern.c_str(), 0, &found); status == 0;
         status = dos_findnext(&found)) {
        files.emplace_back(found.name);
    }
    // A fixed order makes the same seed pick the same module for the same files.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

SaverCatalog list_savers(const std::string& dos_folder) {
    SaverCatalog catalog;
    for (const std::string& file : saver_files(dos_folder)) {
        std::string error;
        std::string dos_path = dos_folder + file;
        // Unloaded at the end of each pass, so one module is held at a time.
        std::optional<SaverLibrary> library = SaverLibrary::load(dos_path, error);
        if (!library) {
            catalog.problems.push_back(error);
            continue;
        }
        catalog.modules.push_back({file, dos_path, library->describe()});
    }
    return catalog;
}

std::optional<SaverEntry> choose_enabled(const SaverCatalog& catalog, uint32_t seed) {
    std::vector<const SaverEntry*> enabled;
    for (const SaverEntry& entry : catalog.modules) {
        if (entry.description.enabled) {
            enabled.push_back(&entry);
        }
    }
    // With an empty list, size() - 1 below would wrap.
    if (enabled.empty()) {
        return std::nullopt;
    }
    std::mt19937 generator(seed);
    std::uniform_int_distribution<size_t> pick(0, enabled.size() - 1);
    return *enabled[pick(generator)];
}

}  // namespace velora_host
